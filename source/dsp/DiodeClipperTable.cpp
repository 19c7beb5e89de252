/*
 * Solves the diode-clipped filter once for each table entry. prepare derives the gains from the
 * rate, copies the diode values and clears the state; buildTable then walks the input range
 * upwards, and each entry starts from the state the previous one left. The lookup bounds are set
 * last, so prepare must run before any lookup.
 */
#include "DiodeClipperTable.h"

#include <cmath>

void DiodeClipperTable::prepare (double R) noexcept
{
    // w is pi times the corner frequency: 19 kHz, or 0.43 R below 44.1 kHz, which keeps w / R
    // under pi / 2, where tan diverges. At 48 kHz g is about 2.95 and G about 0.75.
    const double w = R < 44100.0 ? 0.4300000071525574 * R * 3.1415927410125732 : 59690.26207923889;
    g = std::tan (w / R);
    G = g / (1.0 + g);

    saturationCurrent = feedbackDiodes.saturationCurrent;
    emissionCoefficient = feedbackDiodes.emissionCoefficient;
    thermalVoltage = feedbackDiodes.thermalVoltage;
    seriesResistance = feedbackDiodes.seriesResistance;
    state = 0.0;
    buildTable();
}

void DiodeClipperTable::buildTable() noexcept
{
    // For -5 to 5 this is 11 / 0.01 = 1100 entries, exactly the capacity.
    const auto n = static_cast<int> ((std::abs (inputMin) + 1.0 + inputMax) / 0.01);
    size = 0;

    const auto lo = static_cast<float> (inputMin);
    const auto span = static_cast<float> (inputMax) - lo;
    const double K = (G + G) * seriesResistance * saturationCurrent;
    const double Kd = K / emissionCoefficient / thermalVoltage;

    for (int i = 0; i < n && i < numValues; ++i)
    {
        const auto x = static_cast<double> (span / static_cast<float> (n) * static_cast<float> (i) + lo);
        const double h = (x - state) * G + state;

        double v = 0.0;
        // Newton's method on F(v) = 0. The slope dF is never above -1, so the division is sound
        // and there is a single root.
        for (;;)
        {
            const double z = v / emissionCoefficient / thermalVoltage;
            const double F = h - K * std::sinh (z) - v;
            const double dF = -1.0 - Kd * std::cosh (z);
            const double stepSize = F / dF;
            v -= stepSize;

            if (std::abs (stepSize) < 9.999999747378752e-6)
                break;

            if (iterationCounter++ >= maxIterations)
                break;
        }
        iterationCounter = 0;

        // Trapezoidal state update, 2v minus the old state, carried into the next entry.
        state = (v - state) + v;
        values[static_cast<size_t> (size++)] = static_cast<float> (v);
    }

    // Closes the table so that the last pair below can step to zero; values has one spare slot for
    // it.
    values[static_cast<size_t> (size)] = 0.0f;
    for (size_t i = 0; i < static_cast<size_t> (size); ++i)
    {
        entriesAndSteps[2 * i] = values[i];
        entriesAndSteps[2 * i + 1] = static_cast<double> (values[i + 1]) - static_cast<double> (values[i]);
    }

    low = static_cast<float> (inputMin);
    high = static_cast<float> (inputMax);
    // Maps the lowest input to entry 0 and the highest to the last: 1099 / 10 = 109.9 entries per
    // unit.
    positionScale = static_cast<float> (size - 1) / (high - low);
}
