/*
 * Fills audio buffers with repeatable test signals and measures buffers for checks: whether
 * samples are finite and not subnormal, how sharply a signal bends, how far two buffers lie apart.
 * The functions share no state, so a result depends only on the arguments. The fillers overwrite
 * the whole buffer, the measuring functions change nothing.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace testing_support
{
/** Deterministic broadband test signal in [-amplitude, amplitude]. */
inline void fillNoise (juce::AudioBuffer<float>& buffer, juce::int64 seed, float amplitude = 0.5f)
{
    // One generator runs through the channels in turn, so channels differ while a given seed and
    // buffer size repeat exactly.
    juce::Random random (seed);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            buffer.setSample (c, n, (random.nextFloat() * 2.0f - 1.0f) * amplitude);
}

// Passing the number of samples already produced as startSample continues the phase from block to
// block.
inline void fillSine (juce::AudioBuffer<float>& buffer, double frequency, double sampleRate, float amplitude = 0.5f, int startSample = 0)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            buffer.setSample (c, n, amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * (n + startSample) / sampleRate)));
}

inline bool isSubnormal (float x)
{
    return x != 0.0f && std::fpclassify (x) == FP_SUBNORMAL;
}

/** True when every sample is finite and none is subnormal. */
inline bool isCleanOutput (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            if (const float x = buffer.getSample (c, n); ! std::isfinite (x) || isSubnormal (x))
                return false;
    return true;
}

/** The largest second difference over samples [start, start + length): a click stands out in it. */
inline float largestSecondDifference (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    float largest = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float* y = buffer.getReadPointer (c);
        // Reads y[start - 2] to y[start + length], so start must be at least 2 and start + length
        // below the sample count. A step 0, 0, 1 scores 1, a straight ramp 0.
        for (int n = start - 1; n < start + length; ++n)
            largest = juce::jmax (largest, std::abs (y[n + 1] - 2.0f * y[n] + y[n - 1]));
    }
    return largest;
}

inline float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float worst = 0.0f;
    // Only the overlap is compared, so buffers of different sizes can still give 0.
    for (int c = 0; c < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++c)
        for (int n = 0; n < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++n)
            worst = juce::jmax (worst, std::abs (a.getSample (c, n) - b.getSample (c, n)));
    return worst;
}
} // namespace testing_support
