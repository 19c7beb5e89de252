/*
 * Checks that the plug-in keeps its values and its sound through saving, restoring, repeated
 * prepares and several instances. Most tests drive the built bundle as a host would; where the
 * sound matters, a processor compiled into the test makes the same calls and serves as the
 * reference. States are compared as bytes and audio within a small tolerance. Parameter changes
 * need a processed block, and host-side values also dispatched messages, before they are read
 * back, so the order of those calls matters.
 */
#include "HostedVst3.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

using namespace host_support;
using testing_support::isCleanOutput;
using testing_support::maxAbsDifference;

namespace
{
// Each value differs from its counterpart in otherValues and from the plug-in's default, so a
// parameter left unrestored cannot match by chance.
constexpr ParameterValues savedValues{1.0f, 0.0f, 0.8f, 1.0f, 1.0f, 0.25f, 0.75f, 0.4f};
constexpr ParameterValues otherValues{0.0f, 1.0f, 0.1f, 0.0f, 0.0f, 0.9f, 0.1f, 0.9f};

// A VST3 host delivers parameter changes along with the audio, so one block is run to carry
// pending values into the plug-in. The signal uses the processor's own sample rate, so it must
// have been prepared.
void processOneBlock (juce::AudioProcessor& processor, int blockSize)
{
    auto buffer = makeTestSignal (processor.getMainBusNumOutputChannels(), blockSize, processor.getSampleRate());
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

enum class RestoreInto
{
    sameInstanceAfterOtherChanges,
    freshInstanceBeforePrepare,
    freshInstanceAfterPrepare
};

class Vst3StateRestore : public ::testing::TestWithParam<RestoreInto>
{
};

/** A host saves the project, the user changes things (or reopens the project in a new
    instance), the host restores: every value comes back and saving again gives the same bytes. */
TEST_P (Vst3StateRestore, ValuesComeBackAndStateIsReproducedByteForByte)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    auto original = loadPreparedVst3 (sampleRate, blockSize);
    ASSERT_NE (original, nullptr);

    setParameters (*original, savedValues);
    processOneBlock (*original, blockSize);
    const auto saved = stateOf (*original);
    ASSERT_GT (saved.getSize(), 0u);

    // fresh owns the new instance and target merely points at the one to examine. Both are
    // declared outside the switch so that the instance outlives it.
    std::unique_ptr<juce::AudioPluginInstance> fresh;
    juce::AudioProcessor* target = original.get();

    switch (GetParam())
    {
        case RestoreInto::sameInstanceAfterOtherChanges:
            // The other values are processed before the restore, so the plug-in really holds them
            // and the restore has something to undo.
            setParameters (*original, otherValues);
            processOneBlock (*original, blockSize);
            original->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
            break;

        case RestoreInto::freshInstanceBeforePrepare:
            // The restored values must survive the first prepare instead of being reset.
            fresh = loadVst3 (sampleRate, blockSize);
            ASSERT_NE (fresh, nullptr);
            fresh->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
            fresh->prepareToPlay (sampleRate, blockSize);
            target = fresh.get();
            break;

        case RestoreInto::freshInstanceAfterPrepare:
            fresh = loadPreparedVst3 (sampleRate, blockSize);
            ASSERT_NE (fresh, nullptr);
            // By now this instance has run with its defaults, so the restore has to replace values
            // already in use.
            processOneBlock (*fresh, blockSize);
            fresh->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
            target = fresh.get();
            break;
    }

    processOneBlock (*target, blockSize);
    // The restored values may reach the host's parameter objects through the message queue, so it
    // is emptied before they are read.
    dispatchPendingMessages();

    const auto parameters = pluginParameters (*target);
    ASSERT_EQ (parameters.size(), 8);
    for (int i = 0; i < 8; ++i)
    {
        // Validators accept 0.1; the blob carries the full value, so nothing should be lost.
        EXPECT_NEAR (parameters[i]->getValue(), savedValues[static_cast<size_t> (i)], 1e-6f) << parameters[i]->getName (128);
    }

    EXPECT_EQ (stateOf (*target), saved) << "state saved after the reload differs from the one loaded";
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
// The return after the switch is there for the compiler, as all three enumerators return above it.
std::string restoreCaseName (const ::testing::TestParamInfo<RestoreInto>& paramInfo)
{
    switch (paramInfo.param)
    {
        case RestoreInto::sameInstanceAfterOtherChanges:
            return "SameInstanceAfterOtherChanges";
        case RestoreInto::freshInstanceBeforePrepare:
            return "FreshInstanceBeforePrepare";
        case RestoreInto::freshInstanceAfterPrepare:
            return "FreshInstanceAfterPrepare";
    }
    return {};
}

INSTANTIATE_TEST_SUITE_P (Host,
                          Vst3StateRestore,
                          ::testing::Values (RestoreInto::sameInstanceAfterOtherChanges, RestoreInto::freshInstanceBeforePrepare, RestoreInto::freshInstanceAfterPrepare),
                          restoreCaseName);

/** The VST3 wrapper always deactivates before a new set-up, so a prepare without a release
    can only be shown on the processor itself, called as such a host would call it. */
TEST (Reprepare, PrepareAgainWithoutReleaseKeepsValuesAndProcessesCleanly)
{
    auto processor = makeReference (44100.0, 256);
    setParameters (*processor, savedValues);

    // The steps cover the set-up already in force, a larger block alone, a new rate with another
    // block size, a smaller block, and the same set-up twice in a row.
    const struct
    {
        double sampleRate;
        int blockSize;
    } steps[] = {{44100.0, 256}, {44100.0, 1024}, {96000.0, 512}, {48000.0, 64}, {48000.0, 64}};

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.sampleRate) + " Hz, " + juce::String (step.blockSize));
        // JUCE's prepareToPlay does not store the rate and block size in the base class, so this
        // call has to precede it.
        processor->setRateAndBufferSizeDetails (step.sampleRate, step.blockSize);
        processor->prepareToPlay (step.sampleRate, step.blockSize);

        for (auto* p : processor->getParameters())
            EXPECT_EQ (p->getValue(), savedValues[static_cast<size_t> (p->getParameterIndex())]) << p->getName (128);

        auto buffer = makeTestSignal (2, static_cast<int> (step.sampleRate * 0.3), step.sampleRate);
        const auto input = buffer;
        processInBlocks (*processor, buffer, step.blockSize);
        EXPECT_TRUE (isCleanOutput (buffer));
        // The output must also differ from the input, since a processor that merely passed the
        // signal through would meet the check above.
        EXPECT_GT (maxAbsDifference (buffer, input), 1e-3f);
    }
}

/** Through the wrapper a second prepare deactivates and re-activates the plug-in; the result
    must be what the processor gives for the same calls. */
TEST (Reprepare, HostedReprepareAtNewRateMatchesTheProcessor)
{
    auto plugin = loadPreparedVst3 (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    auto reference = makeReference (48000.0, 256);
    setParameters (*plugin, savedValues);
    setParameters (*reference, savedValues);

    auto first = makeTestSignal (2, 48000 / 2, 48000.0);
    auto firstExpected = first;
    processInBlocks (*plugin, first, 256);
    processInBlocks (*reference, firstExpected, 256);

    plugin->prepareToPlay (96000.0, 512);
    // The wrapper does these steps itself inside the single prepareToPlay call on plugin. The
    // reference has no wrapper, so they are written out in the same order.
    reference->reset();
    reference->releaseResources();
    reference->setRateAndBufferSizeDetails (96000.0, 512);
    reference->prepareToPlay (96000.0, 512);

    auto second = makeTestSignal (2, 96000 / 2, 96000.0, 11);
    auto secondExpected = second;
    processInBlocks (*plugin, second, 512);
    processInBlocks (*reference, secondExpected, 512);

    EXPECT_TRUE (isCleanOutput (second));
    // The first half is compared as well, to show that the two agreed before the second prepare; a
    // difference in the second half then points to the prepare.
    EXPECT_LE (maxAbsDifference (first, firstExpected), 1e-6f);
    EXPECT_LE (maxAbsDifference (second, secondExpected), 1e-6f);
}

TEST (Vst3Instances, TenCreatedAndDestroyedInARow)
{
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (i);
        auto plugin = loadPreparedVst3 (44100.0, 512);
        ASSERT_NE (plugin, nullptr);
        // Runs Speed over its whole range, from 0 for the first instance to 9 / 9 = 1 for the
        // last.
        setParameter (*plugin, 2, static_cast<float> (i) / 9.0f);

        auto buffer = makeTestSignal (2, 4096, 44100.0);
        processInBlocks (*plugin, buffer, 512);
        EXPECT_TRUE (isCleanOutput (buffer));
        // Guards against silence, for instance from an instance that failed to start up properly
        // after earlier ones were destroyed.
        EXPECT_GT (buffer.getMagnitude (0, buffer.getNumSamples()), 0.01f);
        EXPECT_GT (stateOf (*plugin).getSize(), 0u);

        plugin->releaseResources();
    }
}

/** Instances in one host process must not share any engine state. */
TEST (Vst3Instances, TwoLiveInstancesEachMatchTheirOwnProcessor)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 128;
    auto a = loadPreparedVst3 (sampleRate, blockSize);
    auto b = loadPreparedVst3 (sampleRate, blockSize);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    auto refA = makeReference (sampleRate, blockSize);
    auto refB = makeReference (sampleRate, blockSize);

    // Instance a and its reference stay at their defaults, so the two pairs run with different
    // settings.
    setParameters (*b, otherValues);
    setParameters (*refB, otherValues);

    const auto input = makeTestSignal (2, static_cast<int> (sampleRate * 0.5), sampleRate);
    auto outA = input, outB = input, expA = input, expB = input;

    juce::MidiBuffer midi;
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const int n = juce::jmin (blockSize, input.getNumSamples() - start);
        // All four take turns block by block. If the hosted instances shared state, b would
        // disturb a between two of its blocks, which rendering one after the other might hide. The
        // first pair spells out its type so that the rest of the list can be deduced from it.
        for (auto [processor, buffer] : {std::pair<juce::AudioProcessor*, juce::AudioBuffer<float>*>{a.get(), &outA}, {b.get(), &outB}, {refA.get(), &expA}, {refB.get(), &expB}})
        {
            juce::AudioBuffer<float> view (buffer->getArrayOfWritePointers(), 2, start, n);
            processor->processBlock (view, midi);
        }
    }

    EXPECT_LE (maxAbsDifference (outA, expA), 1e-6f);
    EXPECT_LE (maxAbsDifference (outB, expB), 1e-6f);
    // The two outputs have to differ, otherwise the matches above would not show that the settings
    // stayed separate.
    EXPECT_GT (maxAbsDifference (outA, outB), 1e-3f);
}
} // namespace
