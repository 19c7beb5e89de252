// The host's tempo and transport reach the hosted plug-in through JUCE's VST3 hosting, from a
// play head of the test's own.

#include "HostedVst3.h"
#include "SongTransport.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace host_support;
using testing_support::TestPlayHead;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// 16/26 is about 0.6154, and the extra 0.01 makes it 0.6254: inside its step, which is 1/26 wide,
// and not on the edge, where float rounding could tip it into the step below.
constexpr float quarterNote = 16.0f / 26.0f + 0.01f;
// Sync is on, so Speed picks a note division and not a rate in Hz. Both gains sit at 0 dB and Mix
// is fully wet.
constexpr ParameterValues syncedQuarters{ 0.0f, 1.0f, quarterNote, 1.0f, 0.0f, 0.5f, 0.5f, 1.0f };

/** Ticks "Follow host tempo" as a project reload would: through the state the host keeps. */
void setFollowHostTempo (juce::AudioProcessor& plugin, bool follow)
{
    juce::NamedValueSet option;
    option.set ("followHostTempo", follow ? 1 : 0);
    ASSERT_TRUE (restoreWithAttributes (plugin, option));
    // Reading the option back makes a plug-in that drops it fail here, not later as a wrong sweep
    // period.
    ASSERT_EQ (pluginStateElement (plugin)->getIntAttribute ("followHostTempo"), follow ? 1 : 0);
}

// Null if the bundle could not be loaded, so callers check before rendering. Sync is on either
// way; follow only decides between the song's tempo and the fixed one.
std::unique_ptr<juce::AudioPluginInstance> syncedPlugin (bool follow)
{
    auto plugin = loadPreparedVst3 (sampleRate, blockSize);
    if (plugin != nullptr)
    {
        setParameters (*plugin, syncedQuarters);
        setFollowHostTempo (*plugin, follow);
    }
    return plugin;
}

/** A 1 kHz sine as heard from songSample on, through the plug-in, the play head moving on
    after each block. */
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, TestPlayHead& playHead, int numSamples, int songSample = 0)
{
    plugin.setPlayHead (&playHead);
    juce::AudioBuffer<float> buffer (2, numSamples);
    testing_support::fillSine (buffer, 1000.0, sampleRate, 0.3f, songSample);

    juce::MidiBuffer midi;
    // A last, shorter block is allowed: 288000 samples make 562 blocks of 512 and one of 256.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const int n = juce::jmin (blockSize, numSamples - start);
        // The view shares the buffer's memory, so the plug-in's output replaces the sine in place.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, n);
        plugin.processBlock (view, midi);
        playHead.advance (n, sampleRate);
    }
    // The play head belongs to the caller and may be destroyed before the plug-in, so no pointer
    // to it stays behind.
    plugin.setPlayHead (nullptr);
    return buffer;
}

juce::AudioBuffer<float> tail (const juce::AudioBuffer<float>& buffer, int from, int length)
{
    juce::AudioBuffer<float> part (2, length);
    for (int c = 0; c < 2; ++c)
        part.copyFrom (c, 0, buffer, c, from, length);
    return part;
}
} // namespace

TEST (Vst3HostTempo, QuarterNoteSweepLastsAQuarterNoteOfTheSong)
{
    const struct
    {
        bool follow;
        double bpm;
        juce::AudioPlayHead::TimeSignature meter;
        // One quarter note in seconds, 60 / bpm: 60 / 90 = 0.667 and 60 / 75 = 0.8. The 6/8 case
        // expects the same period as 4/4, so a sweep counted in eighths would fail.
        double period;
    } cases[] = {
        { true, 90.0, { 4, 4 }, 2.0 / 3.0 },
        { true, 90.0, { 6, 8 }, 2.0 / 3.0 },
        { true, 75.0, { 3, 4 }, 0.8 },
        { false, 90.0, { 4, 4 }, 0.5 }, // the fixed 120 BPM
    };

    for (const auto& c : cases)
    {
        auto plugin = syncedPlugin (c.follow);
        ASSERT_NE (plugin, nullptr);
        TestPlayHead song;
        song.bpm = c.bpm;
        song.meter = c.meter;

        const auto output = render (*plugin, song, static_cast<int> (sampleRate * 6));
        EXPECT_NEAR (testing_support::sweepPeriodSeconds (output, sampleRate, 0.4, 0.95), c.period, 0.005)
            << (c.follow ? "following " : "not following ") << c.bpm << " BPM";
    }
}

TEST (Vst3HostTempo, RendersStartedAtDifferentSongPositionsAgreeWhereTheyMeet)
{
    const int length = static_cast<int> (sampleRate * 6);
    // At 90 BPM this is 4 s, or 192000 samples; it must agree with the quarterNotes the later play
    // head starts from.
    const int offset = static_cast<int> (6.0 * 60.0 / 90.0 * sampleRate); // six quarter notes in
    const int settle = static_cast<int> (sampleRate * 0.5);

    auto first = syncedPlugin (true), second = syncedPlugin (true);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    TestPlayHead fromStart, later;
    fromStart.bpm = later.bpm = 90.0;
    later.quarterNotes = 6.0;

    const auto whole = render (*first, fromStart, length);
    // Passing offset starts the sine where the first render has it by then, so both instances hear
    // the same input at the same song position.
    const auto part = render (*second, later, length - offset, offset);
    // 288000 - 192000 - 24000 leaves 72000 samples, or 1.5 s. The skipped half second lets the
    // later instance, which starts with no signal history, catch up with the first.
    const int overlap = length - offset - settle;
    EXPECT_LT (testing_support::maxAbsDifference (tail (whole, offset + settle, overlap), tail (part, settle, overlap)), 1e-4f);
}

TEST (Vst3HostTempo, TemposNoSongHasAreHarmless)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
    const int length = static_cast<int> (sampleRate * 2);

    // With the transport stopped, an unusable tempo leaves the sweep exactly as at the fixed tempo.
    auto reference = syncedPlugin (false);
    ASSERT_NE (reference, nullptr);
    TestPlayHead stopped;
    stopped.playing = false;
    const auto expected = render (*reference, stopped, length);

    // 5 and 1000000 are finite and positive, so the exact comparison below holds for them only if
    // the plug-in also limits the tempo to a range.
    for (const std::optional<double> bpm : { std::optional<double>(), std::optional<double> (0.0), std::optional<double> (-120.0), std::optional<double> (nan), std::optional<double> (infinity), std::optional<double> (5.0), std::optional<double> (1.0e6) })
    {
        auto plugin = syncedPlugin (true);
        ASSERT_NE (plugin, nullptr);
        stopped.bpm = bpm;
        const auto output = render (*plugin, stopped, length);
        EXPECT_TRUE (testing_support::isCleanOutput (output));
        EXPECT_EQ (testing_support::maxAbsDifference (output, expected), 0.0f) << (bpm ? *bpm : -1.0);

        // Playing, with positions that are no better.
        TestPlayHead playing;
        playing.bpm = bpm;
        // The song position takes the same odd number, or NaN when there is no tempo. The instance
        // is the one just rendered with the transport stopped, so this also covers the change to
        // playing.
        playing.quarterNotes = bpm ? *bpm : nan;
        EXPECT_TRUE (testing_support::isCleanOutput (render (*plugin, playing, length)));
    }
}
