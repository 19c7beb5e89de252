#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>

namespace testing_support
{
/** How far a rendering stays from a reference, in dB below the reference's own level: the
    error's RMS against the output's RMS, and its largest value against the peak. */
struct SoundDistance
{
    double rmsBelowDb = std::numeric_limits<double>::infinity();
    double peakBelowDb = std::numeric_limits<double>::infinity();
};

inline SoundDistance soundDistance (const float* reference, const float* actual, std::size_t numSamples)
{
    double signalSquares = 0.0, errorSquares = 0.0, signalPeak = 0.0, errorPeak = 0.0;
    for (std::size_t i = 0; i < numSamples; ++i)
    {
        const double s = reference[i];
        const double e = static_cast<double> (actual[i]) - s;
        signalSquares += s * s;
        errorSquares += e * e;
        signalPeak = std::max (signalPeak, std::abs (s));
        errorPeak = std::max (errorPeak, std::abs (e));
    }

    // A non-finite error compares false everywhere, so it is made the worst there is.
    const auto below = [] (double level, double error)
    {
        if (! std::isfinite (error))
            return -std::numeric_limits<double>::infinity();
        return error == 0.0 ? std::numeric_limits<double>::infinity() : 20.0 * std::log10 (level / error);
    };
    return { below (std::sqrt (signalSquares), std::sqrt (errorSquares)), below (signalPeak, errorPeak) };
}

/** The rounding contract over a table of cases: measured against the exact circuit, the
    engine may round differently from the literal single-precision form, but not worse by more
    than the allowance, in RMS and in peak. Every case's figures are printed, so that they can
    be stated, and the case with the least room to spare is named at the end. */
class RoundingContract
{
public:
    static constexpr double allowanceDb = 3.0;

    /** Prints the case's figures and returns whether the contract holds for it. */
    bool add (const std::string& label, const SoundDistance& engine, const SoundDistance& literal)
    {
        std::printf ("%s: engine %s, literal %s (error RMS / peak, relative to the exact output)\n", label.c_str(), text (engine).c_str(), text (literal).c_str());

        // Room left under the allowance; both figures equal and infinite leave all the room there is.
        const auto room = [] (double engineBelow, double literalBelow)
        { return engineBelow == literalBelow ? allowanceDb : engineBelow - literalBelow + allowanceDb; };
        const double least = std::min (room (engine.rmsBelowDb, literal.rmsBelowDb), room (engine.peakBelowDb, literal.peakBelowDb));
        if (worstLabel.empty() || least < worstRoom)
        {
            worstRoom = least;
            worstLabel = label;
        }
        if (closestLabel.empty() || engine.peakBelowDb < closest.peakBelowDb)
        {
            closest = engine;
            closestLabel = label;
        }
        return least >= 0.0;
    }

    void printWorst (const char* what) const
    {
        std::printf ("%s, worst case: %s, %.1f dB inside the allowance; the engine's largest error: %s (%s)\n",
                     what, worstLabel.c_str(), worstRoom, text (closest).c_str(), closestLabel.c_str());
    }

private:
    static std::string text (const SoundDistance& d)
    {
        char buffer[64];
        std::snprintf (buffer, sizeof (buffer), "%.1f / %.1f dB", -d.rmsBelowDb, -d.peakBelowDb);
        return buffer;
    }

    double worstRoom = 0.0;
    std::string worstLabel;
    SoundDistance closest;
    std::string closestLabel;
};
} // namespace testing_support
