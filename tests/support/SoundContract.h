#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>

namespace testing_support
{
/** How far a rendering stays from its literal reference, in dB below the reference's own
    level: the error's RMS against the output's RMS, and its largest value against the peak. */
struct SoundDistance
{
    static constexpr double rmsMarginDb = 120.0;
    static constexpr double peakMarginDb = 100.0;

    double rmsBelowDb = std::numeric_limits<double>::infinity();
    double peakBelowDb = std::numeric_limits<double>::infinity();

    /** The difference cannot be heard: it lies under both margins. */
    bool inaudible() const noexcept
    {
        return rmsBelowDb >= rmsMarginDb && peakBelowDb >= peakMarginDb;
    }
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

/** The closest calls over a table of cases, to be stated when the test ends. */
class ClosestCall
{
public:
    void add (const SoundDistance& d, const std::string& label)
    {
        if (rmsLabel.empty() || d.rmsBelowDb < rms.rmsBelowDb)
        {
            rms = d;
            rmsLabel = label;
        }
        if (peakLabel.empty() || d.peakBelowDb < peak.peakBelowDb)
        {
            peak = d;
            peakLabel = label;
        }
    }

    void print (const char* what) const
    {
        std::printf ("%s, closest call: error RMS %.1f dB below the output's RMS (%s); largest error %.1f dB below its peak (%s)\n",
                     what, rms.rmsBelowDb, rmsLabel.c_str(), peak.peakBelowDb, peakLabel.c_str());
    }

private:
    SoundDistance rms, peak;
    std::string rmsLabel, peakLabel;
};
} // namespace testing_support
