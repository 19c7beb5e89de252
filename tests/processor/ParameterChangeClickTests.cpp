// Changes between blocks, heard on a steady sine: a click shows as a second difference far
// above what the same stretch of output has with the settings held.

#include "ProcessorFixture.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <array>

using namespace testing_support;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int window = 2400;       // 50 ms
// 35840 samples are 70 blocks of 512 or 560 blocks of 64, so the change falls between two
// callbacks at either size.
constexpr int changeAt = 70 * 512; // about 0.75 s in, a block boundary for every block size used
// Another half second after the change holds the measured window and leaves settled output behind
// it to compare.
constexpr int length = changeAt + 24000;
// A ratio, not a level: the roughness of the changed render divided by that of the steadier
// settings around it.
constexpr float clickBound = 12.0f;

/** Normalised values in parameter order: HQ, Power, Speed, Sync, Vintage, Input Gain, Output Gain, Mix. */
using Settings = std::array<float, 8>;
constexpr Settings defaults{ 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f };

// The settings come in by value, so a shared constant such as defaults stays as it is and the
// edited copy is returned.
Settings with (Settings s, int index, float value)
{
    s[static_cast<size_t> (index)] = value;
    return s;
}

Settings with (Settings s, int index, float value, int index2, float value2)
{
    return with (with (s, index, value), index2, value2);
}

// The order must match the processor's parameter indices, because these values index Settings and
// apply() reads the same array by getParameterIndex().
enum
{
    hq,
    power,
    speed,
    sync,
    vintage,
    inputGain,
    outputGain,
    mix
};

// Gains on the normalised scale of their ±24 dB range.
constexpr float minus24dB = 0.0f, minus12dB = 0.25f, zeroDB = 0.5f, plus12dB = 0.75f, plus24dB = 1.0f;

struct Change
{
    const char* name;
    Settings before, after;
    // Applies the new settings by saving and loading a preset rather than by setting each
    // parameter in turn.
    bool throughPresetFile = false;
};

// Sets every parameter, changed or not. The array is indexed without a check, so the processor may
// have no more parameters than Settings has entries.
void apply (VortiqAudioProcessor& processor, const Settings& settings)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (settings[static_cast<size_t> (parameter->getParameterIndex())]);
}

// A second processor writes the preset, so the one under test sees nothing but the load. If saving
// fails, the assertion leaves this function early and the settings under test stay unchanged.
void loadThroughPresetFile (VortiqAudioProcessor& processor, const Settings& settings)
{
    VortiqAudioProcessor writer;
    apply (writer, settings);
    // Removes the file again when it goes out of scope, which is after the load has finished with
    // it.
    const juce::TemporaryFile file (".hvp");
    ASSERT_TRUE (writer.savePresetFile (file.getFile()));
    processor.loadPresetFile (file.getFile().getFullPathName());
}

juce::AudioBuffer<float> sine()
{
    juce::AudioBuffer<float> buffer (2, length);
    fillSine (buffer, 220.0, sampleRate, juce::Decibels::decibelsToGain (-10.0f));
    return buffer;
}

/** The output of a render that switches from one setting to the other at changeAt. */
juce::AudioBuffer<float> render (const Settings& before, const Settings& after, bool throughPresetFile, int blockSize)
{
    // A new processor for each render means the same starting state and the same input, so two
    // renders can differ only through their settings and the way these are applied.
    auto processor = makePreparedProcessor (sampleRate, blockSize);
    apply (*processor, before);

    auto buffer = sine();
    // head and tail are views on the memory of buffer, so processing them in place leaves the
    // whole output in buffer without copying.
    juce::AudioBuffer<float> head (buffer.getArrayOfWritePointers(), 2, 0, changeAt);
    juce::AudioBuffer<float> tail (buffer.getArrayOfWritePointers(), 2, changeAt, length - changeAt);

    processInBlocks (*processor, head, blockSize);
    if (throughPresetFile)
        loadThroughPresetFile (*processor, after);
    else
        apply (*processor, after);
    processInBlocks (*processor, tail, blockSize);
    return buffer;
}

/** The change's largest second difference against the same window with either setting held. */
float clickRatio (const Change& change, int blockSize)
{
    // A second difference also grows with the legitimate waveform, so the change is judged against
    // both settings held over the same samples. With 0.001 and 0.002 for the held renders, a
    // changed render of 0.02 gives 0.02 / 0.002 = 10, which is within the bound of 12.
    const float changed = largestSecondDifference (render (change.before, change.after, change.throughPresetFile, blockSize), changeAt, window);
    const float heldBefore = largestSecondDifference (render (change.before, change.before, false, blockSize), changeAt, window);
    const float heldAfter = largestSecondDifference (render (change.after, change.after, false, blockSize), changeAt, window);
    return changed / juce::jmax (heldBefore, heldAfter);
}

const Settings halfMix = with (defaults, mix, 0.5f);
// Power is 0 here, so the dry path could cover up the other changes; the last entry of the table
// therefore repeats the preset with Power at 1.
const Settings everythingElse{ 1.0f, 0.0f, 0.9f, 1.0f, 1.0f, plus12dB, minus12dB, 0.3f };

// On and off, or up and down, are separate entries because each direction starts from a different
// engine state. The full range gain moves run from 0 to 1, that is from -24 to +24 dB, a step of
// 48 dB.
const Change changes[] = {
    { "HQ on", defaults, with (defaults, hq, 1.0f) },
    { "HQ off", with (defaults, hq, 1.0f), defaults },
    { "HQ on at half mix", halfMix, with (halfMix, hq, 1.0f) },
    { "HQ off at half mix", with (halfMix, hq, 1.0f), halfMix },
    { "Vintage on", defaults, with (defaults, vintage, 1.0f) },
    { "Vintage off", with (defaults, vintage, 1.0f), defaults },
    { "Output Gain down 12 dB", defaults, with (defaults, outputGain, minus12dB) },
    { "Output Gain up 12 dB", with (defaults, outputGain, minus12dB), defaults },
    { "Output Gain full range up", with (defaults, outputGain, minus24dB), with (defaults, outputGain, plus24dB) },
    { "Output Gain full range down", with (defaults, outputGain, plus24dB), with (defaults, outputGain, minus24dB) },
    { "Input Gain up 12 dB", defaults, with (defaults, inputGain, plus12dB) },
    { "Input Gain down 12 dB", with (defaults, inputGain, plus12dB), defaults },
    { "Input Gain full range up", with (defaults, inputGain, minus24dB), with (defaults, inputGain, plus24dB) },
    { "Input Gain full range down", with (defaults, inputGain, plus24dB), with (defaults, inputGain, minus24dB) },
    { "Input Gain full range up in HQ", with (defaults, inputGain, minus24dB, hq, 1.0f), with (defaults, inputGain, plus24dB, hq, 1.0f) },
    { "Power off", defaults, with (defaults, power, 0.0f) },
    { "Power on", with (defaults, power, 0.0f), defaults },
    { "Mix 100 to 0 %", defaults, with (defaults, mix, 0.0f) },
    { "Mix 0 to 100 %", with (defaults, mix, 0.0f), defaults },
    { "Sync on", defaults, with (defaults, sync, 1.0f) },
    { "Sync off", with (defaults, sync, 1.0f), defaults },
    { "Speed 0 to 100 %", with (defaults, speed, 0.0f), with (defaults, speed, 1.0f) },
    { "Speed 100 to 0 %", with (defaults, speed, 1.0f), with (defaults, speed, 0.0f) },
    { "Preset changing everything", defaults, everythingElse, true },
    { "Preset changing everything back", everythingElse, defaults, true },
    { "Preset changing everything, Power held on", defaults, with (everythingElse, power, 1.0f), true },
};
} // namespace

TEST (ParameterChangeClicks, EveryChangeStaysWithinTwelveTimesTheSteadyLevel)
{
    // Both sizes divide changeAt evenly; a new size has to do so too, or the change would no
    // longer follow a full block.
    for (const int blockSize : { 64, 512 })
        for (const auto& change : changes)
        {
            EXPECT_LE (clickRatio (change, blockSize), clickBound) << change.name << ", blocks of " << blockSize;
        }
}

// HQ is requested for one block of 64 samples and then withdrawn, before the engine has switched
// over.
TEST (ParameterChangeClicks, HqRequestWithdrawnDuringItsFadeLeavesTheEngineAlone)
{
    auto processor = makePreparedProcessor (sampleRate, 64);
    auto output = sine();
    juce::AudioBuffer<float> head (output.getArrayOfWritePointers(), 2, 0, changeAt);
    juce::AudioBuffer<float> flick (output.getArrayOfWritePointers(), 2, changeAt, 64);
    // The three views join without a gap: 35840 + 64 + 23936 samples make up the full length.
    juce::AudioBuffer<float> tail (output.getArrayOfWritePointers(), 2, changeAt + 64, length - changeAt - 64);

    processInBlocks (*processor, head, 64);
    processor->hqParam->setValueNotifyingHost (1.0f);
    processInBlocks (*processor, flick, 64);
    processor->hqParam->setValueNotifyingHost (0.0f);
    processInBlocks (*processor, tail, 64);

    // Neither the engine's mode nor the published latency may have moved, since a host would have
    // to realign its tracks for a latency that never came into use.
    EXPECT_FALSE (processor->hqActive);
    EXPECT_EQ (processor->latencyPublisher.recordedSamples(), 0);

    // The fade only dipped the level: once it is back up, the output is what it would have been.
    const auto held = render (defaults, defaults, false, 64);
    // Compared for exact equality, so the channels' state must have run on undisturbed through the
    // dip. The reference render uses blocks of 64 as well, to keep the block boundaries the same.
    // ASSERT stops at the first difference instead of reporting thousands.
    for (int c = 0; c < 2; ++c)
        for (int n = changeAt + window; n < length; ++n)
            ASSERT_EQ (output.getSample (c, n), held.getSample (c, n)) << n;
    // Within the window the dip itself is allowed, but it must be as smooth as the other changes.
    EXPECT_LE (largestSecondDifference (output, changeAt, window) / largestSecondDifference (held, changeAt, window), clickBound);
}
