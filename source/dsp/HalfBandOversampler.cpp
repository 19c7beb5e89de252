/*
 * Doubles the sample rate of a block, hands out the doubled samples for work in place, then halves
 * the rate again, using two half-band filters that are built once and shared. initProcessing has
 * to come first, since it sizes the buffers. Each block then goes through processSamplesUp and
 * processSamplesDown in that order with the same sample count, because the second reads what the
 * first left in upsampled. Per-channel histories carry past samples from block to block until
 * reset clears them.
 */
#include "HalfBandOversampler.h"

#include "HalfBandSum.h"

#include <cstring>

namespace
{
// The arguments juce::dsp::Oversampling gives its one 2x stage at maximum quality, with the
// transition widths in the same float arithmetic, so the design sees the same numbers.
auto designUp()
{
    return juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (0.10f * 0.5f, -90.0f);
}

auto designDown()
{
    return juce::dsp::FilterDesign<float>::designFIRLowpassHalfBandEquirippleMethod (0.12f * 0.5f, -75.0f);
}

// Moves the newest pastSamples values to the front, ready for the next block to be written behind
// them. Source and target overlap whenever the block is shorter than the history, hence memmove.
void keepLast (float* history, int pastSamples, int numSamples) noexcept
{
    std::memmove (history, history + numSamples, static_cast<size_t> (pastSamples) * sizeof (float));
}
} // namespace

HalfBandOversampler::Filter::Filter (const juce::dsp::FIR::Coefficients<float>& designed)
{
    const auto* fir = designed.getRawCoefficients();
    const auto N = static_cast<int> (designed.getFilterOrder()) + 1;
    // Every other tap is zero except the centre, which sits on an odd index.
    jassert (N % 4 == 3);

    // For N = 7 this gives span 3, order 6, the centre fir[3] and the taps fir[0] and fir[2].
    // Their mirror images fir[6] and fir[4] are not stored, because the sum adds the two samples
    // that share a tap before multiplying.
    span = N / 2;
    order = N - 1;
    centre = fir[span];
    for (int k = 0; k < span; k += 2)
        taps.push_back (fir[k]);
}

const HalfBandOversampler::Filter& HalfBandOversampler::upFilter()
{
    // The designed coefficients are a temporary that lasts until the constructor has copied its
    // taps.
    static const Filter filter (*designUp());
    return filter;
}

const HalfBandOversampler::Filter& HalfBandOversampler::downFilter()
{
    static const Filter filter (*designDown());
    return filter;
}

HalfBandOversampler::HalfBandOversampler (int maximumChannels) :
    up (upFilter()),
    down (downFilter()),
    numChannels (maximumChannels)
{
}

void HalfBandOversampler::initProcessing (int maximumBlockSize)
{
    blockSize = maximumBlockSize;
    // HalfBandSum works in whole vectors, so it reads and writes a little past the block; the
    // padding gives that overrun a place to land, even for a block of the maximum size.
    const int room = maximumBlockSize + HalfBandSum::padding;

    upsampled.setSize (numChannels, 2 * maximumBlockSize);
    upHistory.setSize (numChannels, up.span + room);
    evenHistory.setSize (numChannels, down.span + room);
    oddHistory.setSize (numChannels, (down.span + 1) / 2 + room);
    sums.setSize (numChannels, room);
    reset();
}

void HalfBandOversampler::reset() noexcept
{
    for (auto* buffer : { &upsampled, &upHistory, &evenHistory, &oddHistory, &sums })
        buffer->clear();
}

float HalfBandOversampler::getLatencyInSamples() const noexcept
{
    // The stage's latency at twice the rate, taken back to the host rate, as JUCE works it out.
    const float stageLatency = static_cast<float> (up.order + down.order) * 0.5f;
    // Each filter delays by half its order. Orders of 6 and 6 make 6 samples at twice the rate and
    // 3 at the host rate.
    return stageLatency / 2.0f;
}

juce::dsp::AudioBlock<float> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const auto channels = static_cast<int> (input.getNumChannels());
    const auto n = static_cast<int> (input.getNumSamples());
    jassert (channels <= numChannels && n <= blockSize);

    const int middle = (up.span + 1) / 2;

    for (int c = 0; c < channels; ++c)
    {
        const float* x = input.getChannelPointer (static_cast<size_t> (c));
        float* h = upHistory.getWritePointer (c);
        float* even = sums.getWritePointer (c);
        float* y = upsampled.getWritePointer (c);

        // The factor 2 makes up for the level lost when zeros are put between the input samples.
        for (int i = 0; i < n; ++i)
            h[up.span + i] = 2.0f * x[i];

        HalfBandSum::run (h, up.taps.data(), static_cast<int> (up.taps.size()), up.span, even, n);

        for (int i = 0; i < n; ++i)
        {
            y[2 * i] = even[i];
            // The odd outputs meet just one non-zero tap, the centre, so they are a delayed input
            // sample times that tap. With span 3, middle is 2 and h[i + 2] is the input one sample
            // before x[i].
            y[2 * i + 1] = h[i + middle] * up.centre;
        }

        keepLast (h, up.span, n);
    }

    return juce::dsp::AudioBlock<float> (upsampled).getSubBlock (0, static_cast<size_t> (2 * n)).getSubsetChannelBlock (0, static_cast<size_t> (channels));
}

void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto channels = static_cast<int> (output.getNumChannels());
    const auto n = static_cast<int> (output.getNumSamples());
    jassert (channels <= numChannels && n <= blockSize);

    // The centre tap lies span samples back at twice the rate. With span 3, output i needs u[2i -
    // 3], which is odd sample i - 2, so two past odd samples are kept and odd[i] is the one
    // wanted.
    const int oddPast = (down.span + 1) / 2;

    for (int c = 0; c < channels; ++c)
    {
        const float* u = upsampled.getReadPointer (c);
        float* even = evenHistory.getWritePointer (c);
        float* odd = oddHistory.getWritePointer (c);
        float* sum = sums.getWritePointer (c);
        float* y = output.getChannelPointer (static_cast<size_t> (c));

        for (int i = 0; i < n; ++i)
        {
            even[down.span + i] = u[2 * i];
            odd[oddPast + i] = u[2 * i + 1];
        }

        HalfBandSum::run (even, down.taps.data(), static_cast<int> (down.taps.size()), down.span, sum, n);

        for (int i = 0; i < n; ++i)
            y[i] = sum[i] + odd[i] * down.centre;

        keepLast (even, down.span, n);
        keepLast (odd, oddPast, n);
    }
}
