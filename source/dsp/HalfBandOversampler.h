#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** 2x up- and down-sampling through the half-band equiripple filters JUCE designs for
    juce::dsp::Oversampling<float> (factor 2, maximum quality, fractional latency), with the same
    latency and the same output to the bit. JUCE's stage shifts its whole filter state once per
    sample; here each channel keeps a linear history that moves once per block, the zero taps are
    never visited, and consecutive outputs are summed side by side (see HalfBandSum). */
class HalfBandOversampler
{
public:
    /** Designs both filters on the first call in the process, which allocates; every instance
        shares them. */
    explicit HalfBandOversampler (int maximumChannels);

    /** Allocates for blocks of up to maximumBlockSize samples at the host rate and resets. */
    void initProcessing (int maximumBlockSize);

    void reset() noexcept;

    /** In samples at the host rate. */
    float getLatencyInSamples() const noexcept;

    /** Returns the up-sampled channels, which may be processed in place before processSamplesDown. */
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Fills output, numSamples samples per channel, from the up-sampled channels. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept;

private:
    /** The taps of the even phase, fir[0], fir[2], ..., up to the centre, and the centre tap. */
    struct Filter
    {
        explicit Filter (const juce::dsp::FIR::Coefficients<float>& designed);

        std::vector<float> taps;
        float centre = 0.0f;
        /** Distance between the outer pair of samples summed, in samples at the host rate: also
            how many past samples the even phase needs. */
        int span = 0;
        int order = 0;
    };

    static const Filter& upFilter();
    static const Filter& downFilter();

    const Filter& up;
    const Filter& down;
    int numChannels = 0;
    int blockSize = 0;

    juce::AudioBuffer<float> upsampled;
    /** Per channel: twice the input after up.span past samples; the even and odd up-sampled
        samples after down.span and (down.span + 1) / 2 past ones; the even-phase sums. */
    juce::AudioBuffer<float> upHistory, evenHistory, oddHistory, sums;
};
