#include "SweepPositions.h"

#include "LfoWavetable.h"

#include <algorithm>
#include <array>

namespace
{
// The table with its first entry repeated at the end, so that an entry's right-hand neighbour
// needs no wrap. The table itself is constant-initialised, so it is complete before this runs.
const auto paddedTable = []
{
    std::array<double, LfoWavetable::length + 1> padded{};
    std::copy (LfoWavetable::values.begin(), LfoWavetable::values.end(), padded.begin());
    padded.back() = LfoWavetable::values.front();
    return padded;
}();

int wrapIndex (int i) noexcept
{
    while (i >= LfoWavetable::length)
        i -= LfoWavetable::length;
    while (i < 0)
        i += LfoWavetable::length;
    return i;
}

// The oscillator's value at a phase, interpolated between two table entries in double.
float lfoValueAt (float phase) noexcept
{
    const int n = static_cast<int> (phase);
    const auto i = static_cast<std::size_t> (n >= 0 && n < LfoWavetable::length ? n : wrapIndex (n));
    const auto t = static_cast<double> (phase - static_cast<float> (n));
    return static_cast<float> (t * paddedTable[i + 1] + (1.0 - t) * paddedTable[i]);
}

float smootherInput (float phase, float oneMinusPole) noexcept
{
    return oneMinusPole * ((lfoValueAt (phase) + 1.0f) * 0.5f);
}

} // namespace

void SweepPositions::run (float* c, int numSamples) noexcept
{
    // One pass: the phase and the two smoothers are the only recursions, and each sample's table
    // read between them overlaps both. The depth's target holds for the block, and a smoother
    // at rest returns its value unchanged, step or not.
    float phase = lfoPhase, lastPhase = lfoPhase;
    float sweep = sweepSmoother.current, depth = depthSmoother.current;
    const float sweepPole = sweepSmoother.pole, sweepInputWeight = sweepSmoother.oneMinusPole;
    const float depthPole = depthSmoother.pole, depthInput = depthSmoother.oneMinusPole * depthSmoother.target;

    const auto advance = [&] (int i)
    {
        lastPhase = phase;
        const float input = smootherInput (phase, sweepInputWeight);
        phase += lfoIncrement;
        if (! (phase < static_cast<float> (LfoWavetable::length)))
            phase -= static_cast<float> (LfoWavetable::length);
        sweep = sweepPole * sweep + input;
        c[i] = sweep * depth;
    };

    if (depthSmoother.isAtRest())
        for (int i = 0; i < numSamples; ++i)
            advance (i);
    else
        for (int i = 0; i < numSamples; ++i)
        {
            depth = depthPole * depth + depthInput;
            advance (i);
        }

    lfoPhase = phase;
    sweepSmoother.current = sweep;
    depthSmoother.current = depth;
    if (numSamples > 0)
    {
        lfoValue = lfoValueAt (lastPhase);
        sweepSmoother.target = (lfoValue + 1.0f) * 0.5f;
    }
}
