/*
 * Prepares processors, sets their parameters by position and runs audio through them in blocks, in
 * the same way for the in-process processor and a hosted plug-in, so that their results can be
 * compared. Parameter positions count only the list that pluginParameters() filters, and audio is
 * processed in place. No state is kept between calls.
 */
#include "HostSupport.h"

#include <cmath>

namespace host_support
{
std::unique_ptr<VortiqAudioProcessor> makeReference (double sampleRate, int blockSize, int numChannels)
{
    auto processor = std::make_unique<VortiqAudioProcessor>();
    // The layout is settled before prepareToPlay, since a processor prepares for the channels it
    // has at that moment.
    setMainLayout (*processor, numChannels);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    processSilentBlock (*processor, blockSize);
    return processor;
}

bool setMainLayout (juce::AudioProcessor& processor, int numChannels)
{
    // Only 1 selects mono; every other count means stereo. Input and output get the same set, and
    // the result is false when the processor refuses it.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return processor.setBusesLayout (layout);
}

bool isProgramChange (const juce::AudioProcessorParameter& parameter)
{
    // A parameter without a hosted ID cannot be the program change, so a failed cast counts as no.
    // The ID is compared as decimal text: 0x70727374 becomes "1886548852".
    const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
    return hosted != nullptr && hosted->getParameterID() == juce::String (programChangeParameterId);
}

juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioProcessor& processor)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    // Without a bypass parameter the pointer is null and excludes nothing, so a position means the
    // same with or without the wrapper's additions.
    for (auto* parameter : processor.getParameters())
        if (parameter != processor.getBypassParameter() && ! isProgramChange (*parameter))
            result.add (parameter);
    return result;
}

void setParameter (juce::AudioProcessor& processor, int index, float value)
{
    // JUCE's array gives null for an index out of range, so such an index is ignored without an
    // error.
    auto* parameter = pluginParameters (processor)[index];
    if (parameter != nullptr && parameter->getValue() != value)
        parameter->setValueNotifyingHost (value);
}

void setParameters (juce::AudioProcessor& processor, const ParameterValues& values)
{
    for (int i = 0; i < static_cast<int> (values.size()); ++i)
        setParameter (processor, i, values[static_cast<size_t> (i)]);
}

void processSilentBlock (juce::AudioProcessor& processor, int blockSize)
{
    // One buffer carries input and output, so it needs the larger of the two channel counts.
    juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    // The last block may be shorter: 1000 samples in blocks of 512 give 512 and then 488.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        // The view refers to the caller's samples, so the output replaces the input there.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        processor.processBlock (view, midi);
    }
}

juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, juce::int64 seed)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (seed);
    const double twoPi = juce::MathConstants<double>::twoPi;

    for (int c = 0; c < numChannels; ++c)
    {
        // Channel 0 has tones at 220 and 1375 Hz, channel 1 at 222.2 and 1335 Hz.
        const double f1 = 220.0 * (1.0 + 0.01 * c), f2 = 1375.0 - 40.0 * c;
        for (int n = 0; n < numSamples; ++n)
        {
            const double t = n / sampleRate;
            const double tone = 0.3 * std::sin (twoPi * f1 * t) + 0.15 * std::sin (twoPi * f2 * t);
            // The noise continues from one channel to the next, so the channels differ, while the
            // same seed repeats the whole signal. The sum stays within 0.3 + 0.15 + 0.1 = 0.55.
            buffer.setSample (c, n, static_cast<float> (tone) + 0.1f * (random.nextFloat() * 2.0f - 1.0f));
        }
    }

    return buffer;
}
} // namespace host_support
