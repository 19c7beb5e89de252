#include "NumberText.h"

namespace NumberText
{
namespace
{
// Any exponent beyond this many digits already means 0 or infinity for a double.
constexpr int maximumExponentDigits = 4;

// Moves past an optional sign, digits and a fraction; says whether any digit was there.
bool skipMantissa (juce::String::CharPointerType& p)
{
    bool hasDigits = false;

    if (*p == '+' || *p == '-')
        ++p;
    for (; p.isDigit(); ++p)
        hasDigits = true;
    if (*p == '.')
        for (++p; p.isDigit(); ++p)
            hasDigits = true;

    return hasDigits;
}
} // namespace

double leadingNumber (const juce::String& text)
{
    // The framework's reader accumulates the exponent's digits in an int without a bound,
    // which overflows on a long run of them; such an exponent is cut to four nines first.
    const auto start = text.getCharPointer().findEndOfWhitespace();
    auto p = start;
    const auto hasDigits = skipMantissa (p);

    if (! hasDigits || (*p != 'e' && *p != 'E'))
        return text.getDoubleValue();

    auto exponent = p + 1;
    if (*exponent == '+' || *exponent == '-')
        ++exponent;
    while (*exponent == '0')
        ++exponent;

    auto end = exponent;
    int numDigits = 0;
    for (; end.isDigit(); ++end)
        ++numDigits;

    if (numDigits <= maximumExponentDigits)
        return text.getDoubleValue();

    return (juce::String (start, exponent) + juce::String::repeatedString ("9", maximumExponentDigits)).getDoubleValue();
}

int leadingInt (const juce::String& text)
{
    // The framework's integer reader overflows on long digit strings.
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 value = 0;
    for (; p.isDigit(); ++p)
        value = juce::jmin (value * 10 + (*p - '0'), static_cast<juce::int64> (std::numeric_limits<int>::max()));

    return static_cast<int> (negative ? -value : value);
}

bool isPlainNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    const auto hasDigits = skipMantissa (p);

    if (hasDigits && (*p == 'e' || *p == 'E'))
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (! p.isDigit())
            return false;
        while (p.isDigit())
            ++p;
    }

    return hasDigits && p.isEmpty();
}
} // namespace NumberText
