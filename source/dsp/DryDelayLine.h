#pragma once

#include <vector>

/** Delays the dry signal by the oversampler's fractional latency. */
class DryDelayLine
{
public:
    /** Allocates room for the longest delay the engine may ask for; called off the audio thread. */
    void reserve (int maximumSize);

    /** Sets the length and clears the contents without allocating. */
    void setSize (int newSize) noexcept;

    void push (float x) noexcept;

    /** The sample pushed d samples ago, interpolated linearly for fractional d. */
    float read (float d) const noexcept;

    /** Replaces each sample by read (d) and pushes the sample, in turn. A whole-number d reads
        one sample, unweighted, so it goes a run at a time, with the same results. */
    void delayInPlace (float* samples, int numSamples, float d) noexcept;

    int size = 0;
    int writeIndex = 0;

private:
    std::vector<float> data;
};
