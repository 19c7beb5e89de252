#include "DryDelayLine.h"

#include <algorithm>
#include <cmath>

void DryDelayLine::reserve (int maximumSize)
{
    if (static_cast<int> (data.size()) < maximumSize)
        data.resize (static_cast<size_t> (maximumSize));
}

void DryDelayLine::setSize (int newSize) noexcept
{
    size = std::clamp (newSize, 1, static_cast<int> (data.size()));
    writeIndex = 0;
    std::fill (data.begin(), data.begin() + size, 0.0f);
}

namespace
{
// A non-finite input sample would otherwise stay in the line for a whole delay length.
float admitted (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

// One sample of read (d) then push.
void delaySample (float& sample, const float& from, float& to) noexcept
{
    const float x = sample;
    sample = from;
    to = admitted (x);
}

// One run in which no index wraps and the slots read are not among the slots written.
void delayRun (float* __restrict samples, const float* __restrict from, float* __restrict to, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        delaySample (samples[i], from[i], to[i]);
}
} // namespace

void DryDelayLine::push (float x) noexcept
{
    const int i = writeIndex % size;
    data[static_cast<size_t> (i)] = admitted (x);
    writeIndex = i + 1;
}

float DryDelayLine::read (float d) const noexcept
{
    const auto wrap = [this] (int i)
    {
        while (i >= size)
            i -= size;
        while (i < 0)
            i += size;
        return i;
    };

    auto q = static_cast<float> (writeIndex) - d;
    if (q > static_cast<float> (size))
        q -= static_cast<float> (size);
    if (q < 0.0f)
        q += static_cast<float> (size);

    const int n = static_cast<int> (q);
    const float t = q - static_cast<float> (n);
    return (1.0f - t) * data[static_cast<size_t> (wrap (n))] + t * data[static_cast<size_t> (wrap (n + 1))];
}

void DryDelayLine::delayInPlace (float* samples, int numSamples, float delay) noexcept
{
    if (delay != std::floor (delay))
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            samples[i] = read (delay);
            push (x);
        }
        return;
    }

    const int d = static_cast<int> (delay);
    int w = writeIndex % size;
    int r = w - d;
    while (r < 0)
        r += size;

    // The write index runs d slots ahead of the read index (size - d behind, once wrapped), so
    // runs no longer than either keep the two apart. A delay as long as the line or longer
    // (only at very low rates) may read the slot it writes, so it goes one sample at a time.
    const bool apart = d > 0 && d < size;
    const int longestRun = apart ? std::min (d, size - d) : 1;
    for (int i = 0; i < numSamples;)
    {
        const int run = std::min ({ numSamples - i, longestRun, size - r, size - w });
        if (apart)
            delayRun (samples + i, data.data() + r, data.data() + w, run);
        else
            delaySample (samples[i], data[static_cast<size_t> (r)], data[static_cast<size_t> (w)]);
        i += run;
        r += run;
        w += run;
        if (r == size)
            r = 0;
        if (w == size)
            w = 0;
    }
    writeIndex = w;
}
