/*
 * Table-driven checks of three readers of number text: two take a number from the front of a
 * string and give 0 when there is none, while the third accepts a string only if the whole of it
 * is a number.
 */
#include "processor/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (NumberText, LeadingNumber)
{
    // Exponents too long for any integer type must not wrap: a huge one gives a signed infinity, a
    // huge negative one gives 0, and leading zeros are skipped, so -1E+000...2 is -100.
    const auto inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* text;
        double expected;
    } cases[] = { { "0.5", 0.5 }, { "  0.25 dB", 0.25 }, { "-3", -3.0 }, { "fast", 0.0 }, { "", 0.0 }, { "1e3", 1000.0 }, { "1.5E-2", 0.015 }, { "-1E+0000000000000000000000002", -100.0 }, { "1e99999999999999999999", inf }, { "-2e99999999999999999999", -inf }, { "1e-99999999999999999999", 0.0 }, { "7e", 7.0 }, { "inf", inf } };

    for (const auto& c : cases)
        EXPECT_EQ (NumberText::leadingNumber (c.text), c.expected) << c.text;

    // NaN is not equal to itself, so it cannot be a row of the table above.
    EXPECT_TRUE (std::isnan (NumberText::leadingNumber ("nan")));
}

TEST (NumberText, LeadingInt)
{
    // Values out of range saturate symmetrically: the low end is -largest, one above the smallest
    // int. Fractions are cut, 2.9 to 2.
    const auto largest = std::numeric_limits<int>::max();
    const struct
    {
        const char* text;
        int expected;
    } cases[] = { { "3", 3 }, { " 7 ", 7 }, { "-5x", -5 }, { "x", 0 }, { "2.9", 2 }, { "99999999999999999999999", largest }, { "-99999999999999999999999", -largest } };

    for (const auto& c : cases)
        EXPECT_EQ (NumberText::leadingInt (c.text), c.expected) << c.text;
}

TEST (NumberText, PlainNumber)
{
    const struct
    {
        const char* text;
        // "7e" and "3abc" are false here, though a leading number could be read from both; outer
        // spaces do no harm.
        bool expected;
    } cases[] = { { "2", true }, { " -1.5 ", true }, { ".5", true }, { "1e3", true }, { "1E-2", true }, { "", false }, { ".", false }, { "-", false }, { "7e", false }, { "3abc", false }, { "https://news.example", false }, { "1 2", false }, { "nan", false } };

    for (const auto& c : cases)
        EXPECT_EQ (NumberText::isPlainNumber (c.text), c.expected) << c.text;
}
