// vortiq-render: runs the plug-in's processor over an audio file (or a built-in demo) the way a
// host's offline bounce does, and writes a 32-bit float WAV.

#include "AudioFileInput.h"
#include "DemoSignal.h"
#include "FloatWavWriter.h"
#include "Interruption.h"
#include "RenderOptions.h"
#include "StateLoading.h"

#include "processor/SongPlayHead.h"
#include "processor/VortiqAudioProcessor.h"

#include <algorithm>
#include <functional>
#include <iostream>

namespace
{
// Returns the exit code, so that main can print and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << "vortiq-render: " << message << std::endl;
    return 1;
}

// Reads IDs, ranges and units from the processor itself, so that the command line follows its
// parameters without a second list to maintain.
std::vector<ParameterDescription> describeParameters (VortiqAudioProcessor& processor)
{
    std::vector<ParameterDescription> result;
    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<HV_NewFloatParameter*> (p);
        // A switch is inferred from having no unit and a range of exactly 0 to 1;
        // parseParameterValue then accepts "on" and "off" for it.
        const bool isSwitch = parameter->getUnit().isEmpty() && parameter->range.start == 0.0f && parameter->range.end == 1.0f;
        result.push_back ({ parameter->paramID, parameter->range.start, parameter->range.end, parameter->getUnit(), isSwitch });
    }
    return result;
}

/** Shows a bar on stderr while a long render runs; silent for short ones. */
class ProgressBar
{
public:
    // The limit is 20 seconds of audio, not of rendering time: at 48000 Hz the bar shows above
    // 960000 samples.
    ProgressBar (juce::int64 totalSamples, double sampleRate) :
        total (totalSamples), visible (totalSamples > static_cast<juce::int64> (20.0 * sampleRate))
    {
    }

    /** Ends a bar left unfinished, so that a message starts on a line of its own. */
    void endLine()
    {
        // At -1 nothing has been drawn, and at 100 update() has already written the newline, so
        // neither leaves a line to end.
        if (visible && lastPercent >= 0 && lastPercent < 100)
            std::cerr << std::endl;
    }

    void update (juce::int64 done)
    {
        // Multiplies before dividing, as done / total in integers would stay 0 until the end. An
        // empty render counts as complete.
        const int percent = total > 0 ? static_cast<int> (100 * done / total) : 100;
        if (! visible || percent == lastPercent)
            return;

        lastPercent = percent;
        // At 37 percent this is 37 * 40 / 100 = 14 marks, followed by 26 dots. The percentage must
        // stay within 0 to 100, or one of the counts would be negative and become a huge size_t.
        const int filled = percent * width / 100;
        std::cerr << "\r[" << std::string (static_cast<size_t> (filled), '#') << std::string (static_cast<size_t> (width - filled), '.')
                  << "] " << percent << "%" << (percent == 100 ? "\n" : "") << std::flush;
    }

private:
    static constexpr int width = 40;
    juce::int64 total;
    bool visible;
    int lastPercent = -1;
};

// Gives the render loop one way to read a file or the demo. The function in read refers to audio
// owned elsewhere, which must exist for as long as it is called.
struct Source
{
    double sampleRate = 48000.0;
    int numChannels = 2;
    juce::int64 length = 0;
    std::function<void (juce::AudioBuffer<float>&, juce::int64 start, int numSamples)> read;
};
} // namespace

// The order of the steps matters: options, source, bus layout, prepare, preset or state, single
// settings, play head, then the render loop. Returns 0 on success, 1 on failure and 128 plus the
// signal number when interrupted.
int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Looked for anywhere and before parsing, so help appears even beside a wrong option and
    // without creating a processor.
    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << renderUsage << "\n\n"
                  << renderHelp;
        return 0;
    }
    if (args.contains ("--version"))
    {
        std::cout << "vortiq-render " << JucePlugin_VersionString << std::endl;
        return 0;
    }

    // Declared before the processor so that it is destroyed after it, keeping JUCE's message
    // manager alive throughout.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    VortiqAudioProcessor processor;

    juce::String error;
    const auto options = parseRenderOptions (args, describeParameters (processor), error);
    if (! options)
        return fail (error + "\n" + renderUsage);

    Source source;
    std::unique_ptr<AudioFileInput> input;
    juce::AudioBuffer<float> demo;

    if (options->hasInput())
    {
        auto opened = AudioFileInput::open (options->input);
        if (opened.input == nullptr)
            return fail (opened.error);
        if (opened.warning.isNotEmpty())
            std::cerr << "vortiq-render: warning: " << opened.warning << std::endl;

        // Moved out of opened, which ends with this block, because the function below refers to
        // input during the whole render.
        input = std::move (opened.input);
        source = { input->getSampleRate(), input->getNumChannels(), input->getLengthInSamples(),
                   [&input] (juce::AudioBuffer<float>& buffer, juce::int64 start, int numSamples)
                   { input->read (buffer, start, numSamples); } };
    }
    else
    {
        const double sampleRate = options->sampleRate.value_or (48000.0);
        demo = makeDemoSignal (sampleRate);
        source = { sampleRate, demo.getNumChannels(), demo.getNumSamples(),
                   [&demo] (juce::AudioBuffer<float>& buffer, juce::int64 start, int numSamples)
                   {
                       for (int c = 0; c < buffer.getNumChannels(); ++c)
                           buffer.copyFrom (c, 0, demo, c, static_cast<int> (start), numSamples);
                   } };
    }

    // Input and output get the same layout, so one buffer with the source's channel count serves
    // for both.
    const auto layout = source.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    if (! processor.setBusesLayout (buses))
        return fail ("the processor refused a " + juce::String (source.numChannels) + "-channel layout");

    // Stores the values that getSampleRate() and getBlockSize() return, which calling
    // prepareToPlay directly would not do.
    processor.setRateAndBufferSizeDetails (source.sampleRate, options->blockSize);
    processor.prepareToPlay (source.sampleRate, options->blockSize);

    // Applied after prepare, as a host loads a preset into a running session: the first prepare
    // restores defaults.
    if (options->presetFile != juce::File())
        if (const auto problem = applyPresetFile (processor, options->presetFile); problem.isNotEmpty())
            return fail (problem);

    if (options->stateFile != juce::File())
        if (const auto problem = applyStateFile (processor, options->stateFile); problem.isNotEmpty())
            return fail (problem);

    // Follows the preset or state, so that a --set value overrides the file's. Of repeated
    // settings the last is applied last.
    for (const auto& setting : options->settings)
        for (auto* p : processor.getParameters())
            if (auto* parameter = dynamic_cast<HV_NewFloatParameter*> (p); parameter->paramID == setting.parameterID)
                parameter->setValueNotifyingHost (setting.normalisedValue);

    // Lives outside the if because the processor keeps only a pointer to it, which has to stay
    // valid through the loop.
    SongPlayHead song;
    if (options->bpm)
    {
        song.bpm = options->bpm;
        song.quarterNotes = options->startBeat;
        song.speed = 1.0;
        processor.setPlayHead (&song);
        processor.followHostTempo = true;
    }

    // From here on a temporary file exists; every way out but success removes it, and OUT is
    // only ever replaced by a complete result.
    Interruption::catchSignals();
    juce::TemporaryFile temporary (options->output);
    {
        // The block around the stream closes it before the temporary file is moved onto OUT.
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
            return fail ("cannot write " + options->output.getFullPathName() + ": " + stream.getStatus().getErrorMessage());

        const int blockSize = options->blockSize;
        FloatWavWriter writer (stream, source.sampleRate, source.numChannels, blockSize);
        // Prefers the stream's own reason and falls back on a general one when the writer fails
        // without the stream recording an error.
        const auto writeFailed = [&]
        {
            const auto reason = stream.getStatus().failed() ? stream.getStatus().getErrorMessage() : juce::String ("write error");
            return fail ("cannot write " + options->output.getFullPathName() + ": " + reason + "; nothing was written");
        };

        juce::AudioBuffer<float> buffer (source.numChannels, blockSize);
        juce::MidiBuffer midi;
        ProgressBar progress (source.length, source.sampleRate);

        // Like a host's delay compensation: skip the latency at the start and flush it at the end.
        juce::int64 readPosition = 0, written = 0;
        // -1 means not read yet. The latency is read once, after the first processBlock, and then
        // counts down to 0, so it never turns negative again.
        int latencyToSkip = -1;

        while (written < source.length)
        {
            // Asked between blocks, so that returning runs the destructors that close the stream
            // and delete the temporary file. SIGINT is 2, which gives the exit code 130 that
            // shells use for it.
            if (const int signalNumber = Interruption::requestedBy(); signalNumber != 0)
            {
                progress.endLine();
                std::cerr << "vortiq-render: interrupted; " << options->output.getFullPathName() << " was left as it was" << std::endl;
                return 128 + signalNumber;
            }

            const int n = blockSize;
            // Every block is processed at full size. Clearing first leaves silence after the
            // source's last sample, and that silence pushes the delayed end of the audio out.
            buffer.clear();
            // Once the source is used up the difference turns negative and is clamped to 0.
            // Clamping in 64 bits before the cast keeps a long file's remainder from overflowing
            // the int.
            const auto available = static_cast<int> (std::clamp<juce::int64> (source.length - readPosition, 0, n));
            if (available > 0)
                source.read (buffer, readPosition, available);
            readPosition += n;

            processor.processBlock (buffer, midi);
            // Advanced after the block, so that while it is processed the song position is that of
            // its first sample.
            song.advance (static_cast<double> (n), source.sampleRate);

            if (latencyToSkip < 0)
                latencyToSkip = processor.latencyPublisher.recordedSamples();

            // With a latency of 700, blocks of 512 and a source of 1000 samples, the first block
            // skips 512 and writes nothing, the second skips 188 and writes 324, the third writes
            // 512 and the fourth the remaining 164.
            const int skip = juce::jmin (latencyToSkip, n);
            latencyToSkip -= skip;
            const auto count = static_cast<int> (std::min<juce::int64> (n - skip, source.length - written));

            if (count > 0)
            {
                if (! writer.write (buffer, skip, count))
                {
                    progress.endLine();
                    return writeFailed();
                }
                written += count;
            }
            progress.update (written);
        }

        // Reached for an empty source too, where the loop never ran. The stream's status is asked
        // once more because its buffered data may fail to reach the disk later than the write that
        // supplied it.
        if (! writer.finish() || stream.getStatus().failed())
            return writeFailed();
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail ("cannot move the result into " + options->output.getFullPathName());

    std::cout << "Wrote " << options->output.getFullPathName() << " (" << juce::String (static_cast<double> (source.length) / source.sampleRate, 1)
              << " s, " << source.numChannels << " ch, " << source.sampleRate << " Hz)" << std::endl;
    return 0;
}
