#include "HostSupport.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

using testing_support::isCleanOutput;
using testing_support::maxAbsDifference;

namespace
{
constexpr const char* pluginUri = "https://halvane.example/plugins/vortiq";

struct CommandResult
{
    int exitStatus = -1;
    juce::String output;
};

/** Runs a lilv tool with LV2_PATH on the build's LV2 folder only, never the user's. A shell
    reports the exit status, because a crashed child reads as success through ChildProcess. */
CommandResult runLilvTool (const juce::StringArray& toolAndArguments)
{
    const auto lv2Folder = juce::File (VORTIQ_LV2_BUNDLE).getParentDirectory();
    juce::StringArray command{"/bin/sh", "-c", "LV2_PATH=\"$0\" \"$@\"; echo \"exit status $?\"", lv2Folder.getFullPathName()};
    command.addArray (toolAndArguments);

    CommandResult result;
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;

    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);

    const auto lastLine = result.output.trimEnd().fromLastOccurrenceOf ("\n", false, false);
    if (lastLine.startsWith ("exit status "))
        result.exitStatus = lastLine.fromFirstOccurrenceOf ("exit status ", false, false).getIntValue();
    return result;
}

bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (buffer.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // now owned by the writer

    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

bool readWav (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return false;

    sampleRate = reader->sampleRate;
    buffer.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    return reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
}

class Lv2Apply : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        folder.deleteRecursively();
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vortiq-lv2apply-" + juce::Uuid().toString());
};

/** The manifest must carry the absolute URI; a relative one leaves lilv hosts unable to
    find the plug-in at all. */
TEST_F (Lv2Apply, LilvFindsTheBundleUnderItsAbsoluteUri)
{
    const auto list = runLilvTool ({"lv2ls"});
    EXPECT_EQ (list.exitStatus, 0) << list.output;
    EXPECT_TRUE (list.output.contains (pluginUri)) << list.output;

    const auto info = runLilvTool ({"lv2info", pluginUri});
    EXPECT_EQ (info.exitStatus, 0) << info.output;
    EXPECT_TRUE (info.output.contains ("Name:              Vortiq")) << info.output;
}

/** A stereo file through the command-line host: the phaser acts, and it acts exactly as the
    processor does, since lilv's tool feeds the plug-in the same samples. lv2apply connects
    only audio and control ports (others must be optional) and instantiates without any host
    feature, so the bundle must not require urid:map, options or a bounded block length. */
TEST_F (Lv2Apply, ProcessesAStereoFileLikeTheProcessor)
{
    constexpr double sampleRate = 48000.0;
    const auto input = host_support::makeTestSignal (2, static_cast<int> (sampleRate * 0.5), sampleRate);
    const auto inFile = folder.getChildFile ("in.wav"), outFile = folder.getChildFile ("out.wav");
    ASSERT_TRUE (writeFloatWav (inFile, input, sampleRate));

    const auto run = runLilvTool ({"lv2apply", "-i", inFile.getFullPathName(), "-o", outFile.getFullPathName(), pluginUri});
    ASSERT_EQ (run.exitStatus, 0) << "lv2apply could not run the bundle (it offers no host features and "
                                     "only audio and control ports):\n"
                                  << run.output;

    juce::AudioBuffer<float> output;
    double outputRate = 0.0;
    ASSERT_TRUE (readWav (outFile, output, outputRate)) << outFile.getFullPathName();
    EXPECT_EQ (outputRate, sampleRate);
    ASSERT_EQ (output.getNumChannels(), 2);
    ASSERT_EQ (output.getNumSamples(), input.getNumSamples());

    EXPECT_TRUE (isCleanOutput (output));
    EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.05f) << "silent output";
    EXPECT_GT (maxAbsDifference (output, input), 0.01f) << "the phaser left the signal unchanged";

    // lv2apply runs a fresh instance one frame at a time with every control at its default;
    // the processor's output depends neither on the block size nor on the prepared maximum.
    auto expected = input;
    VortiqAudioProcessor reference;
    host_support::setMainLayout (reference, 2);
    reference.setRateAndBufferSizeDetails (sampleRate, 512);
    reference.prepareToPlay (sampleRate, 512);
    host_support::processInBlocks (reference, expected, 1);
    EXPECT_LE (maxAbsDifference (output, expected), 1e-6f);
}
/** Control ports carry natural values (percent, decibels, 0/1 switches); each must land on
    the same normalised parameter value the processor gets from a host. */
TEST_F (Lv2Apply, ControlPortsSetTheParameters)
{
    constexpr double sampleRate = 44100.0;
    const auto input = host_support::makeTestSignal (2, static_cast<int> (sampleRate * 0.3), sampleRate);
    const auto inFile = folder.getChildFile ("in.wav");
    ASSERT_TRUE (writeFloatWav (inFile, input, sampleRate));

    const struct
    {
        juce::StringArray controls;
        std::vector<std::pair<int, float>> normalised; // parameter index, value
    } cases[] = {{{"-c", "MIX", "0"}, {{7, 0.0f}}},
                 {{"-c", "SPEED", "100", "-c", "VINT", "1", "-c", "IGAIN", "-6"}, {{2, 1.0f}, {4, 1.0f}, {5, 0.375f}}},
                 {{"-c", "SYNC", "1", "-c", "SPEED", "62.5", "-c", "OGAIN", "12", "-c", "MIX", "50"}, {{3, 1.0f}, {2, 0.625f}, {6, 0.75f}, {7, 0.5f}}},
                 {{"-c", "BYP", "0"}, {{1, 0.0f}}}};

    for (const auto& c : cases)
    {
        const auto outFile = folder.getChildFile ("out.wav");
        juce::StringArray args{"lv2apply", "-i", inFile.getFullPathName(), "-o", outFile.getFullPathName()};
        args.addArray (c.controls);
        args.add (pluginUri);
        const auto run = runLilvTool (args);
        ASSERT_EQ (run.exitStatus, 0) << run.output;

        juce::AudioBuffer<float> output;
        double outputRate = 0.0;
        ASSERT_TRUE (readWav (outFile, output, outputRate));

        auto expected = input;
        VortiqAudioProcessor reference;
        host_support::setMainLayout (reference, 2);
        reference.setRateAndBufferSizeDetails (sampleRate, 512);
        reference.prepareToPlay (sampleRate, 512);
        for (const auto& [index, value] : c.normalised)
            reference.getParameters()[index]->setValueNotifyingHost (value);
        host_support::processInBlocks (reference, expected, 1);

        EXPECT_LE (maxAbsDifference (output, expected), 1e-6f) << c.controls.joinIntoString (" ");
    }
}
} // namespace
