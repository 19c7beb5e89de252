#include "JsonInput.h"

#include "processor/XmlInput.h"

namespace JsonInput
{
namespace
{
// The framework's number reader gathers the digits before a "." or exponent in a 64-bit
// integer, and the exponent's digits in an int, both without a bound: 19 digits, or an
// exponent of 10, overflow. No value in the feed comes near either.
constexpr int maximumDigitRun = 18;
constexpr int maximumExponentDigits = 4;

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

// Only the blanks the framework's parser surely skips.
bool isBlank (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Follows strings the way the framework's parser does (either quote, backslash escapes), so
// brackets and digits inside them are not counted, and checks the nesting depth and the length
// of every number outside them.
bool hasSafeStructure (const char* text, size_t length)
{
    int depth = 0;
    char quote = 0;

    for (size_t i = 0; i < length; ++i)
    {
        const char c = text[i];

        if (quote != 0)
        {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }

        if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maximumNesting)
                return false;
        }
        else if (c == ']' || c == '}')
        {
            if (--depth < 0)
                return false;
        }
        else if (c == '-')
        {
            // After a minus the framework takes the next character other than blanks for a
            // digit without looking (a letter counts as 72, a code point as up to a million),
            // which a run of digits below the limit then overflows.
            size_t next = i + 1;
            while (next < length && isBlank (text[next]))
                ++next;

            if (next == length || ! isDigit (text[next]))
                return false;
        }
        else if (isDigit (c))
        {
            size_t end = i;
            while (end < length && isDigit (text[end]))
                ++end;

            const auto run = static_cast<int> (end - i);
            size_t before = i;
            if (before > 0 && (text[before - 1] == '+' || text[before - 1] == '-'))
                --before;
            const bool isExponent = before > 0 && (text[before - 1] == 'e' || text[before - 1] == 'E');

            if (run > (isExponent ? maximumExponentDigits : maximumDigitRun))
                return false;

            i = end - 1;
        }
    }

    return true;
}
} // namespace

juce::var parse (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > static_cast<size_t> (std::numeric_limits<int>::max()))
        return {};

    auto* start = static_cast<const char*> (data);
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (start))
    {
        start += 3;
        numBytes -= 3;
    }

    // The framework's strings end at a 0 byte, which would silently cut the text short.
    if (std::memchr (start, 0, numBytes) != nullptr)
        return {};

    if (! XmlInput::isWellFormedUtf8 (reinterpret_cast<const unsigned char*> (start), numBytes) || ! hasSafeStructure (start, numBytes))
        return {};

    juce::var result;
    if (juce::JSON::parse (juce::String::fromUTF8 (start, static_cast<int> (numBytes)), result).failed())
        return {};

    return result;
}
} // namespace JsonInput
