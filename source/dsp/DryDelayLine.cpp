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

void DryDelayLine::push (float x) noexcept
{
    const int i = writeIndex % size;
    // A non-finite input sample would otherwise stay in the line for a whole delay length.
    data[static_cast<size_t> (i)] = std::isfinite (x) ? x : 0.0f;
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

void DryDelayLine::delayInPlace (float* samples, int numSamples, int d) noexcept
{
    int w = writeIndex % size;
    int r = w - d;
    while (r < 0)
        r += size;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = samples[i];
        samples[i] = data[static_cast<size_t> (r)];
        data[static_cast<size_t> (w)] = std::isfinite (x) ? x : 0.0f;
        if (++w == size)
            w = 0;
        if (++r == size)
            r = 0;
    }
    writeIndex = w;
}
