#pragma once

#include <array>
#include <cstddef>

/** Component values of the anti-parallel diode pair in the feedback path. */
struct DiodeParameters
{
    double saturationCurrent;
    double emissionCoefficient;
    double thermalVoltage;
    double seriesResistance;
};

inline constexpr DiodeParameters feedbackDiodes{ 8e-16, static_cast<double> (1.1f), 0.026, 1.0 };

/** The feedback shaper: the response of a diode-clipped RC low-pass to a slow ramp,
    solved once per set-up and read by interpolation per sample. */
class DiodeClipperTable
{
public:
    static constexpr int numValues = 1100;

    /** Stores the corner gains for processing rate R and builds the table. */
    void prepare (double R) noexcept;

    void buildTable() noexcept;

    // Defined here so that it inlines into the per-sample loop.
    float lookup (float u) const noexcept
    {
        // Written so that NaN lands on the low end instead of producing an undefined index.
        if (! (u >= low))
            u = low;
        if (u > high)
            u = high;

        const float p = (u - low) * positionScale;
        const int i0 = static_cast<int> (p);
        // p minus its whole part is exact in single precision, so no wider type is needed.
        const float t = p - static_cast<float> (i0);
        const float lower = i0 < size ? values[static_cast<std::size_t> (i0)] : 0.0f;
        const float upper = i0 + 1 < size ? values[static_cast<std::size_t> (i0 + 1)] : 0.0f;
        return (1.0f - t) * lower + t * upper;
    }

    double saturationCurrent = 0.0;
    double emissionCoefficient = 0.0;
    double thermalVoltage = 0.0;
    double seriesResistance = 0.0;
    double g = 0.0;
    double G = 0.0;
    double state = 0.0;
    double inputMin = -5.0;
    double inputMax = 5.0;
    int iterationCounter = 0;
    int maxIterations = 100;

    // Fixed capacity: the entry count depends only on the input range, so the table never
    // allocates. A zero always follows the last entry, so that a lookup may read both
    // neighbours without checking the end.
    std::array<float, numValues + 1> values{};
    int size = 0;

    /** Each entry and the step to the next one, pair by pair in double, so that the stage
        chain's lookup is one multiply-add on one load. */
    alignas (16) std::array<double, 2 * numValues> entriesAndSteps{};

    // The lookup's bounds and index scale, for lookups done elsewhere.
    float lowestInput() const noexcept
    {
        return low;
    }

    float highestInput() const noexcept
    {
        return high;
    }

    float indexScale() const noexcept
    {
        return positionScale;
    }

    /** The index scale with nothing rounded to float. */
    double exactIndexScale() const noexcept
    {
        return static_cast<double> (size - 1) / (inputMax - inputMin);
    }

private:
    // The lookup's bounds and index scale, fixed for each build.
    float low = 0.0f;
    float high = 0.0f;
    float positionScale = 0.0f;
};
