#pragma once

#include <array>
#include <cstddef>

/** The modulation waveform: one cycle of a slightly asymmetric exponential triangle. */
struct LfoWavetable
{
    static constexpr int length = 1133;
    static constexpr int levelsPerUnit = 43;
    static const std::array<double, length> values;
};
