#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <optional>
#include <vector>

namespace testing_support
{
/** A host's play head as a test drives it: the values it reports are set directly, so that a
    test can report anything a host might, down to a tempo that is not a number. */
struct TestPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! known)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        if (bpm.has_value())
            info.setBpm (*bpm);
        if (quarterNotes.has_value())
            info.setPpqPosition (*quarterNotes);
        info.setTimeSignature (meter);
        return info;
    }

    /** Moves the song on as a playing host does between blocks. */
    void advance (int samples, double sampleRate)
    {
        if (playing && quarterNotes.has_value() && bpm.has_value() && std::isfinite (*bpm))
            *quarterNotes += samples / sampleRate * *bpm / 60.0;
    }

    bool known = true;
    bool playing = true;
    std::optional<double> bpm = 120.0;
    std::optional<double> quarterNotes = 0.0;
    juce::AudioPlayHead::TimeSignature meter;
};

/** The period of the sweep heard in a phaser's output for a steady sine: the lag, between
    shortest and longest, at which the output's level repeats best. */
inline double sweepPeriodSeconds (const juce::AudioBuffer<float>& output, double sampleRate, double shortest, double longest)
{
    const int hop = static_cast<int> (sampleRate / 1000.0); // a level per millisecond
    std::vector<double> level;
    for (int start = 0; start + 4 * hop <= output.getNumSamples(); start += hop)
        level.push_back (output.getRMSLevel (0, start, 4 * hop));

    double mean = 0.0;
    for (const auto v : level)
        mean += v / static_cast<double> (level.size());
    for (auto& v : level)
        v -= mean;

    const auto correlation = [&level] (size_t lag)
    {
        double sum = 0.0;
        for (size_t i = 0; i + lag < level.size(); ++i)
            sum += level[i] * level[i + lag];
        return sum / static_cast<double> (level.size() - lag);
    };

    const auto first = static_cast<size_t> (shortest * 1000.0), last = static_cast<size_t> (longest * 1000.0);
    size_t best = first;
    for (size_t lag = first; lag <= last; ++lag)
        if (correlation (lag) > correlation (best))
            best = lag;

    // Between the millisecond steps, the peak of the parabola through the best lag and its neighbours.
    const double left = correlation (best - 1), middle = correlation (best), right = correlation (best + 1);
    const double offset = 0.5 * (left - right) / (left - 2.0 * middle + right);
    return (static_cast<double> (best) + offset) / 1000.0;
}
} // namespace testing_support
