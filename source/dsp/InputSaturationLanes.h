#pragma once

// Included by one source file per instruction set: everything here has internal linkage, so
// no function compiled for one set can stand in for another's.

#include <cmath>
#include <cstring>

namespace
{
// The C library's coefficients for |x| < 0.84375, where erf (x) = x + x · r (x²) / s (x²).
constexpr double pp0 = 1.28379167095512558561e-01;
constexpr double pp1 = -3.25042107247001499370e-01;
constexpr double pp2 = -2.84817495755985104766e-02;
constexpr double pp3 = -5.77027029648944159157e-03;
constexpr double pp4 = -2.37630166566501626084e-05;
constexpr double qq1 = 3.97917223959155352819e-01;
constexpr double qq2 = 6.50222499887672944485e-02;
constexpr double qq3 = 5.08130628187576562776e-03;
constexpr double qq4 = 1.32494738004321644526e-04;
constexpr double qq5 = -3.96022827877536812320e-06;
// Below 2^-28 and from 0.84375 up the library takes other forms.
constexpr double rationalLow = 0x1p-28;
constexpr double rationalHigh = 0.84375;

/** width doubles and floats in GCC's vector types, with a test that every lane is true. */
template <int width>
struct Lanes;

template <>
struct Lanes<2>
{
    using Doubles = double __attribute__ ((vector_size (16)));
    using Floats = float __attribute__ ((vector_size (8)));
    using Mask = long long __attribute__ ((vector_size (16)));
};

template <>
struct Lanes<4>
{
    using Doubles = double __attribute__ ((vector_size (32)));
    using Floats = float __attribute__ ((vector_size (16)));
    using Mask = long long __attribute__ ((vector_size (32)));
};

template <int width>
inline bool allLanes (typename Lanes<width>::Mask m) noexcept
{
    long long every = -1;
    for (int i = 0; i < width; ++i)
        every &= m[i];
    return every != 0;
}

// The library evaluates the two polynomials in this split order, not by Horner's rule; only
// the same order gives the same bits. The build must not fuse multiplies and adds here.
template <typename V>
inline V rationalErf (V x) noexcept
{
    const V z = x * x;
    const V r1 = pp0 + z * pp1;
    const V z2 = z * z;
    const V r2 = pp2 + z * pp3;
    const V z4 = z2 * z2;
    const V s1 = 1.0 + z * qq1;
    const V s2 = qq2 + z * qq3;
    const V s3 = qq4 + z * qq5;
    const V r = r1 + z2 * r2 + z4 * pp4;
    const V s = s1 + z2 * s2 + z4 * s3;
    return x + x * (r / s);
}

template <int width>
inline typename Lanes<width>::Doubles scaledErf (typename Lanes<width>::Doubles in, double scale, double drive) noexcept
{
    using L = Lanes<width>;
    const auto x = in * drive / scale;
    const auto magnitude = x < 0.0 ? -x : x;
    if (allLanes<width> ((magnitude >= rationalLow) & (magnitude < rationalHigh)))
        return scale * rationalErf (x);

    typename L::Doubles result;
    for (int i = 0; i < width; ++i)
        result[i] = scale * std::erf (x[i]);
    return result;
}

template <int width>
inline void saturateRun (const float* input, float* output, int numSamples, double scale, double drive) noexcept
{
    using L = Lanes<width>;
    int i = 0;
    for (; i + width <= numSamples; i += width)
    {
        typename L::Floats in;
        std::memcpy (&in, input + i, sizeof (in));
        const auto out = __builtin_convertvector(scaledErf<width> (__builtin_convertvector(in, typename L::Doubles), scale, drive), typename L::Floats);
        std::memcpy (output + i, &out, sizeof (out));
    }

    for (; i < numSamples; ++i)
        output[i] = static_cast<float> (scale * std::erf (static_cast<double> (input[i]) * drive / scale));
}

template <int width>
inline void erfRun (const double* x, double* result, int numValues) noexcept
{
    using L = Lanes<width>;
    int i = 0;
    for (; i + width <= numValues; i += width)
    {
        typename L::Doubles in;
        std::memcpy (&in, x + i, sizeof (in));
        const auto out = scaledErf<width> (in, 1.0, 1.0);
        std::memcpy (result + i, &out, sizeof (out));
    }

    for (; i < numValues; ++i)
        result[i] = std::erf (x[i]);
}
} // namespace
