/*
 * Renders a fixed chord progression in stereo, played twice, by summing one synthesised string per
 * note into a cleared buffer. makeDemoSignal turns note numbers into frequencies, staggered starts
 * and pan positions, and pluck adds each string to what is already there. One seeded generator
 * feeds all the noise bursts, so the order of the notes affects the result.
 */
#include "DemoSignal.h"

#include <cmath>
#include <vector>

namespace
{
/** Karplus-Strong string: a noise burst circulating in a damped delay loop. */
void pluck (juce::AudioBuffer<float>& out, double sampleRate, double startSeconds, double frequency, float gain, float pan, juce::Random& random)
{
    // The loop length sets the pitch: 110 Hz at 48 kHz gives 436 samples. With fewer than 2 there
    // would be no neighbour to average.
    const int period = juce::jmax (2, juce::roundToInt (sampleRate / frequency));
    std::vector<float> loop (static_cast<size_t> (period));
    for (auto& s : loop)
        s = random.nextFloat() * 2.0f - 1.0f;

    const int start = static_cast<int> (startSeconds * sampleRate);
    const int length = juce::jmin (out.getNumSamples() - start, static_cast<int> (3.0 * sampleRate));
    // Square roots keep the total power equal at any pan. With two gains, out can have at most two
    // channels.
    const float gains[2] = { gain * std::sqrt (1.0f - pan), gain * std::sqrt (pan) };

    for (int i = 0, index = 0; i < length; ++i)
    {
        const auto next = static_cast<size_t> ((index + 1) % period);
        const float sample = loop[static_cast<size_t> (index)];
        // Averaging neighbours dulls the highs first; the factor below one half makes even the
        // lows fade, to 0.997 per pass.
        loop[static_cast<size_t> (index)] = 0.4985f * (sample + loop[next]);
        index = static_cast<int> (next);

        for (int c = 0; c < out.getNumChannels(); ++c)
            out.addSample (c, start + i, sample * gains[c]);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate)
{
    constexpr double secondsPerChord = 1.5;
    // Am - F - C - G, voiced like an open-position strum.
    const std::vector<std::vector<int>> chords{ { 45, 52, 57, 60, 64 },
                                                { 41, 48, 53, 57, 60, 65 },
                                                { 48, 52, 55, 60, 64 },
                                                { 43, 47, 50, 55, 59, 67 } };

    // Eight chords of 1.5 s plus 2 s make 14 s; the last starts at 10.6 s, so its 3 s strings end
    // in time.
    juce::AudioBuffer<float> out (2, static_cast<int> ((secondsPerChord * static_cast<double> (chords.size() * 2) + 2.0) * sampleRate));
    out.clear();
    juce::Random random (2024);

    double time = 0.1;
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        for (const auto& chord : chords)
        {
            for (size_t n = 0; n < chord.size(); ++n)
            {
                const double frequency = 440.0 * std::pow (2.0, (chord[n] - 69) / 12.0);
                const float pan = 0.3f + 0.4f * static_cast<float> (n) / static_cast<float> (chord.size());
                pluck (out, sampleRate, time + 0.012 * static_cast<double> (n), frequency, 0.3f, pan, random);
            }
            time += secondsPerChord;
        }
    }
    return out;
}
