// "Follow host tempo": a synced sweep that keeps time with the host's song.

#include "ProcessorFixture.h"
#include "SongTransport.h"
#include "TestSignals.h"

#include "dsp/Modulation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testing_support;

namespace
{
constexpr double sampleRate = 48000.0;
// 16 / 26 is the lower end of index 16. The added 0.01 moves SPEED to 16.26 on the scale of 26, so
// that float rounding cannot drop it to index 15.
constexpr float quarterNote = 16.0f / 26.0f + 0.01f; // SPEED inside the "1/4" range

// Sets SYNC and SPEED before any audio runs, so the first block already sweeps at the chosen
// division. The option to follow the host is a plain member, not a parameter, and is set directly.
std::unique_ptr<VortiqAudioProcessor> syncedProcessor (bool follow, int blockSize = 512, float speed = quarterNote)
{
    auto processor = makePreparedProcessor (sampleRate, blockSize);
    processor->syncParam->setValueNotifyingHost (1.0f);
    processor->speedParam->setValueNotifyingHost (speed);
    processor->followHostTempo = follow;
    return processor;
}

/** Renders a sine through the processor, the play head moving on after every block. */
juce::AudioBuffer<float> render (VortiqAudioProcessor& processor, TestPlayHead* playHead, int numSamples, int blockSize = 512, int songSample = 0)
{
    // The processor keeps this pointer after the call, so the play head must live as long as
    // blocks are processed. Passing null takes an earlier one away.
    processor.setPlayHead (playHead);
    juce::AudioBuffer<float> buffer (2, numSamples);
    // Starting the sine at songSample gives two renders from different places the same input at
    // the same song position.
    fillSine (buffer, 1000.0, sampleRate, 0.3f, songSample);

    juce::MidiBuffer midi;
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int n = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, n);
        processor.processBlock (view, midi);
        // Moved on after the block and not before, because the position a host reports belongs to
        // the block's first sample.
        if (playHead != nullptr)
            playHead->advance (n, sampleRate);
    }
    return buffer;
}

float rateAfterOneBlock (VortiqAudioProcessor& processor, TestPlayHead& playHead)
{
    render (processor, &playHead, 512);
    return processor.channels[0].modulationRateHz;
}

// Compares bytes, so even a difference in the last bit counts. Both buffers need two channels, and
// b must be at least as long as a.
bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < 2; ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * static_cast<size_t> (a.getNumSamples())) != 0)
            return false;
    return true;
}
} // namespace

TEST (HostTempo, WithoutTheOptionOrWithoutSyncNothingChanges)
{
    const int length = static_cast<int> (sampleRate * 2);
    auto reference = syncedProcessor (false);
    const auto expected = render (*reference, nullptr, length);

    // The host plays at 90 BPM in 3/4 from bar 3.
    TestPlayHead host;
    host.bpm = 90.0;
    host.quarterNotes = 6.0;
    host.meter = { 3, 4 };

    auto notFollowing = syncedProcessor (false);
    EXPECT_TRUE (identical (render (*notFollowing, &host, length), expected));

    // The render above moved the play head on, so it is put back for a start from the same bar.
    host.quarterNotes = 6.0;
    auto freeRunning = syncedProcessor (true);
    // The option stays on while SYNC is off; the result must match a processor that neither
    // follows nor has a play head.
    freeRunning->syncParam->setValueNotifyingHost (0.0f);
    auto freeReference = syncedProcessor (false);
    freeReference->syncParam->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (identical (render (*freeRunning, &host, length), render (*freeReference, nullptr, length)));
}

// The expected rate is quarter notes per second divided by the quarter notes in one sweep. At 140
// BPM "1/8" lasts half a quarter note, so 140 / 60 / 0.5 gives about 4.67 Hz. "1/1" stays four
// quarter notes long even in 7/8, where the bar has 3.5, hence 0.25 Hz at 60 BPM.
TEST (HostTempo, SyncedRateFollowsTheHostInQuarterNotesWhateverTheMetre)
{
    const struct
    {
        double bpm;
        juce::AudioPlayHead::TimeSignature meter;
        float speed;
        const char* division;
        float hz;
    } cases[] = {
        { 90.0, { 4, 4 }, quarterNote, "1/4", 1.5f },
        { 90.0, { 3, 4 }, quarterNote, "1/4", 1.5f },
        { 140.0, { 6, 8 }, 19.0f / 26.0f + 0.01f, "1/8", 140.0f / 60.0f / 0.5f },
        { 60.0, { 7, 8 }, 10.0f / 26.0f + 0.01f, "1/1", 0.25f },
        { 120.0, { 4, 4 }, 0.5f, "1/1t", 2.0f / 1.666f },
    };

    for (const auto& c : cases)
    {
        auto processor = syncedProcessor (true, 512, c.speed);
        TestPlayHead host;
        host.bpm = c.bpm;
        host.meter = c.meter;

        EXPECT_FLOAT_EQ (rateAfterOneBlock (*processor, host), c.hz) << c.bpm << " BPM " << c.meter.numerator << "/" << c.meter.denominator;
        EXPECT_EQ (processor->speedParam->getCurrentValueAsText(), c.division);
    }
}

TEST (HostTempo, TemposNoSongHasAreIgnored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
    // One processor goes through the whole list, so the order of the steps matters: each bad tempo
    // is judged by what came before it.
    auto processor = syncedProcessor (true);
    TestPlayHead host;

    // Before any good tempo, the fixed one; after one, the last good one.
    const struct
    {
        std::optional<double> bpm;
        // 2 Hz is "1/4" at a fixed 120 BPM. The list also marks the limits: 19.9 and 1000 are
        // refused, while 20 and 999 are taken and give 0.333 and 16.65 Hz.
        float hz;
    } steps[] = { { std::nullopt, 2.0f }, { 0.0, 2.0f }, { -90.0, 2.0f }, { nan, 2.0f }, { 19.9, 2.0f }, { 90.0, 1.5f }, { infinity, 1.5f }, { 1000.0, 1.5f }, { -infinity, 1.5f }, { std::nullopt, 1.5f }, { 20.0, 20.0f / 60.0f }, { 999.0, 999.0f / 60.0f } };

    for (const auto& step : steps)
    {
        host.bpm = step.bpm;
        const auto output = render (*processor, &host, 4096);
        EXPECT_FLOAT_EQ (processor->channels[0].modulationRateHz, step.hz) << (step.bpm ? *step.bpm : -1.0);
        EXPECT_TRUE (isCleanOutput (output));
        EXPECT_TRUE (std::isfinite (processor->channels[0].lfoPhase));
    }

    // A play head that knows nothing, or a position that is not a number.
    host.known = false;
    // The last good tempo was 999 BPM, and it must outlast a play head that reports nothing.
    EXPECT_FLOAT_EQ (rateAfterOneBlock (*processor, host), 999.0f / 60.0f);
    host.known = true;
    // A bad position would go straight into the sweep's phase, and from there into the filters, if
    // it were not held back.
    host.quarterNotes = nan;
    EXPECT_TRUE (isCleanOutput (render (*processor, &host, 4096)));
}

TEST (HostTempo, SweepStandsWhereTheSongPositionPutsIt)
{
    // At 90 BPM "1/4" sweeps once per quarter note, so at 2.25 quarter notes it is a quarter
    // through its cycle, whatever was played before.
    const struct
    {
        double startAt;
        int blockSize;
    } starts[] = { { 0.0, 512 }, { 1.5, 512 }, { 2.0, 480 }, { 0.25, 64 } };

    for (const auto& start : starts)
    {
        auto processor = syncedProcessor (true, start.blockSize);
        TestPlayHead host;
        host.bpm = 90.0;
        host.quarterNotes = start.startAt;

        // Render up to just before 2.25 quarter notes, then one block from there.
        const int samplesBefore = static_cast<int> ((2.25 - start.startAt) * 60.0 / 90.0 * sampleRate);
        if (samplesBefore > 0)
            render (*processor, &host, samplesBefore, start.blockSize);
        // Set outright, so that rounding gathered while the play head moved cannot shift the point
        // being tested.
        host.quarterNotes = 2.25;
        render (*processor, &host, 1, 1);
        // A full sweep is 1133 phase units, so a quarter is 283.25. One increment is added because
        // the phase is read after the single rendered sample. At 1.5 Hz that increment is about
        // 0.035, more than the tolerance, so being one sample off would fail.
        EXPECT_NEAR (processor->channels[0].lfoPhase, 0.25f * 1133.0f + processor->channels[0].lfoIncrement, 1e-2f) << start.startAt;
    }
}

TEST (HostTempo, TwoRendersFromDifferentPlacesAgreeWhereTheyMeet)
{
    constexpr double bpm = 90.0;
    const int length = static_cast<int> (sampleRate * 6);
    // At 90 BPM this is 128000 samples. That is no whole number of cycles of the 1000 Hz sine, so
    // the second render has to be given the offset for its input to line up with the first.
    const int offset = static_cast<int> (4.0 * 60.0 / bpm * sampleRate); // 4 quarter notes in

    TestPlayHead fromStart, fromBar2;
    fromStart.bpm = fromBar2.bpm = bpm;
    fromBar2.quarterNotes = 4.0;

    // The block sizes differ on purpose: the sweep must depend on the song position, not on where
    // blocks begin.
    auto first = syncedProcessor (true, 512);
    auto second = syncedProcessor (true, 300);
    const auto whole = render (*first, &fromStart, length, 512);
    const auto later = render (*second, &fromBar2, length - offset, 300, offset);

    // The second render needs a moment for its filters and smoothers to come from rest.
    const int settle = static_cast<int> (sampleRate * 0.5);
    juce::AudioBuffer<float> wholeTail (2, length - offset - settle), laterTail (2, length - offset - settle);
    for (int c = 0; c < 2; ++c)
    {
        // Sample offset + settle of the whole render and sample settle of the later one are the
        // same moment in the song.
        wholeTail.copyFrom (c, 0, whole, c, offset + settle, wholeTail.getNumSamples());
        laterTail.copyFrom (c, 0, later, c, settle, laterTail.getNumSamples());
    }
    EXPECT_LT (maxAbsDifference (wholeTail, laterTail), 1e-4f);

    // Not following, the second render's sweep would stand elsewhere.
    auto unlocked = syncedProcessor (false, 300);
    // The play head has already moved on from the render before, which does not matter here
    // because this processor ignores it. Its sweep runs at the fixed 2 Hz instead of 1.5 Hz.
    const auto free = render (*unlocked, &fromBar2, length - offset, 300, offset);
    juce::AudioBuffer<float> freeTail (2, laterTail.getNumSamples());
    for (int c = 0; c < 2; ++c)
        freeTail.copyFrom (c, 0, free, c, settle, freeTail.getNumSamples());
    // The bound is a hundred times the one above, which shows that the close match comes from
    // following the song and not from a sweep too faint to hear.
    EXPECT_GT (maxAbsDifference (wholeTail, freeTail), 1e-2f);
}

// While the transport stands still its position must not be used: a sweep tied to it would be
// pulled back to the same place at each block. The tempo still counts, giving 1.5 Hz.
TEST (HostTempo, StoppedTransportRunsFreelyAtTheSongsTempo)
{
    auto processor = syncedProcessor (true);
    TestPlayHead host;
    host.bpm = 90.0;
    host.playing = false;
    host.quarterNotes = 3.7;

    render (*processor, &host, 512);
    const float before = processor->channels[0].lfoPhase;
    render (*processor, &host, 512);
    EXPECT_FLOAT_EQ (processor->channels[0].modulationRateHz, 1.5f);
    // A plain difference, which holds as long as the sweep does not start a new cycle within this
    // block.
    EXPECT_NEAR (processor->channels[0].lfoPhase - before, 512.0f * processor->channels[0].lfoIncrement, 1e-2f);
}

TEST (HostTempo, LocatesLoopsAndTempoChangesDoNotClick)
{
    // The measure of the parameter click tests: a 220 Hz sine, the largest second difference
    // after the change against the same stretch with nothing changed.
    constexpr int changeAt = 70 * 512;
    const int length = changeAt + 24000;

    const struct
    {
        const char* name;
        double bpmAfter;
        double jumpTo; // song position after the change; negative keeps the song going
    } changes[] = {
        { "loop back", 90.0, 1.3 },
        { "locate forward", 90.0, 37.61 },
        { "tempo up", 160.0, -1.0 },
        { "tempo down", 40.0, -1.0 },
    };

    for (const float speed : { quarterNote, 22.0f / 26.0f + 0.01f })
        for (const auto& change : changes)
        {
            // Builds a new processor and play head on each call, so the changed and the unchanged
            // run start from the same state and differ in nothing but the change. Returns the
            // roughness of the audio following that point.
            const auto run = [&] (bool changed)
            {
                auto processor = syncedProcessor (true, 512, speed);
                TestPlayHead host;
                host.bpm = 90.0;
                processor->setPlayHead (&host);

                juce::AudioBuffer<float> buffer (2, length);
                fillSine (buffer, 220.0, sampleRate, juce::Decibels::decibelsToGain (-10.0f));
                juce::MidiBuffer midi;
                for (int start = 0; start < length; start += 512)
                {
                    if (start == changeAt && changed)
                    {
                        host.bpm = change.bpmAfter;
                        // Zero is a valid place to jump to, so only negative values mean that the
                        // song goes on and the tempo alone changes.
                        if (change.jumpTo >= 0.0)
                            host.quarterNotes = change.jumpTo;
                    }
                    juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, juce::jmin (512, length - start));
                    processor->processBlock (view, midi);
                    host.advance (view.getNumSamples(), sampleRate);
                }
                return largestSecondDifference (buffer, changeAt, 2400);
            };

            // A ratio is used because the moving sweep bends the sine by itself; the unchanged run
            // measures how much of that is normal at this SPEED.
            EXPECT_LT (run (true) / run (false), 12.0f) << change.name << " at SPEED " << speed;
        }
}

TEST (HostTempo, OptionIsKeptInTheHostStateButNotInPresets)
{
    VortiqAudioProcessor source;
    source.followHostTempo = true;
    juce::MemoryBlock state;
    source.getStateInformation (state);

    VortiqAudioProcessor restored;
    restored.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_TRUE (restored.followHostTempo);

    // A state from before the option, and a preset file, which never carries it.
    const auto element = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_NE (element, nullptr);
    // Taking the attribute out gives a state like one saved without the option. The processor has
    // it switched on at this point, so the check proves that a missing attribute turns it off.
    element->removeAttribute ("followHostTempo");
    juce::MemoryBlock older;
    juce::AudioProcessor::copyXmlToBinary (*element, older);
    restored.setStateInformation (older.getData(), static_cast<int> (older.getSize()));
    EXPECT_FALSE (restored.followHostTempo);

    const juce::TemporaryFile preset (".hvp");
    // The source still has the option on, so its absence from the file shows that presets leave it
    // out whatever its value.
    ASSERT_TRUE (source.savePresetFile (preset.getFile()));
    EXPECT_FALSE (preset.getFile().loadFileAsString().contains ("followHostTempo"));

    // Switched back on after the older state cleared it; otherwise a preset load that resets the
    // option would go unnoticed.
    restored.followHostTempo = true;
    restored.loadPresetFile (preset.getFile().getFullPathName());
    EXPECT_TRUE (restored.followHostTempo);

    // A blob that is not a state at all leaves it as it was.
    restored.setStateInformation ("junk", 4);
    EXPECT_TRUE (restored.followHostTempo);
}
