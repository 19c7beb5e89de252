/*
 * Takes URLs apart as text and decides from the pieces whether one may be requested, how a
 * redirect target becomes absolute and in what form a link reaches the browser. The public
 * functions rest on split, whose valid flag has to be tested before the pieces are used.
 * resolveLocation only builds an address and does not run isAllowedRequestUrl on it.
 */
#include "UrlRules.h"

namespace UrlRules
{
namespace
{
struct UrlParts
{
    bool valid = false;
    juce::String scheme, host, port, rest;
};

// Only plain host names and IPv4 addresses: anything else in the authority (a user name
// before "@", a bracketed IPv6 literal) can make the host the request goes to differ from
// the one this check sees.
UrlParts split (const juce::String& url)
{
    UrlParts parts;
    const int schemeEnd = url.indexOf ("://");
    if (schemeEnd <= 0)
        return parts;

    parts.scheme = url.substring (0, schemeEnd).toLowerCase();
    if (! parts.scheme.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789+-."))
        return parts;

    const int authorityStart = schemeEnd + 3;
    int authorityEnd = url.indexOfAnyOf ("/?#", authorityStart);
    if (authorityEnd < 0)
        authorityEnd = url.length();

    const auto authority = url.substring (authorityStart, authorityEnd);
    const int colon = authority.indexOfChar (':');
    parts.host = (colon < 0 ? authority : authority.substring (0, colon)).toLowerCase();
    parts.port = colon < 0 ? juce::String() : authority.substring (colon + 1);
    parts.rest = url.substring (authorityEnd);

    if (parts.host.isEmpty() || ! parts.host.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789.-"))
        return parts;

    if (colon >= 0)
    {
        // The length test comes before getIntValue, so the number always fits an int. Taking 1 off
        // maps ports 1 to 65535 onto 0 to 65534: "0" becomes -1 and "65536" becomes 65535, and
        // both are refused.
        if (parts.port.isEmpty() || parts.port.length() > 5 || ! parts.port.containsOnly ("0123456789") || ! juce::isPositiveAndBelow (parts.port.getIntValue() - 1, 65535))
            return parts;
    }

    parts.valid = true;
    return parts;
}

bool hasOnlyVisibleAscii (const juce::String& url)
{
    for (auto p = url.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p <= 0x20 || *p >= 0x7f || *p == '\\')
            return false;
    return true;
}

bool isLoopbackHost (const juce::String& host)
{
    return host == "127.0.0.1" || host == "localhost";
}

bool startsWithScheme (const juce::String& location)
{
    const int schemeEnd = location.indexOf ("://");
    return schemeEnd > 0 && location.substring (0, schemeEnd).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
}
} // namespace

bool isAllowedRequestUrl (const juce::String& url)
{
    if (! hasOnlyVisibleAscii (url))
        return false;

    const auto parts = split (url);
    return parts.valid && (parts.scheme == "https" || (parts.scheme == "http" && isLoopbackHost (parts.host)));
}

juce::String originOf (const juce::String& url)
{
    const auto parts = split (url);
    if (! parts.valid)
        return {};

    return parts.scheme + "://" + parts.host + (parts.port.isEmpty() ? "" : ":" + parts.port);
}

juce::String resolveLocation (const juce::String& base, const juce::String& location)
{
    const auto target = location.trim();

    if (startsWithScheme (target))
        return target;

    const auto parts = split (base);
    if (! parts.valid || target.isEmpty())
        return {};

    // Tested before the single slash, which would match as well and keep the old host.
    if (target.startsWith ("//"))
        return parts.scheme + ":" + target;

    const auto origin = originOf (base);
    if (target.startsWithChar ('/'))
        return origin + target;

    const auto path = parts.rest.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    return origin + path.upToLastOccurrenceOf ("/", true, false).paddedLeft ('/', 1) + target;
}

juce::String linkForBrowser (const juce::String& url)
{
    const auto parts = split (url);
    if (! parts.valid || (parts.scheme != "http" && parts.scheme != "https"))
        return {};

    const juce::String punctuation ("-._~:/?#[]@!&'()*+,;=%");
    juce::String link;

    for (auto* byte = url.toRawUTF8(); *byte != 0; ++byte)
    {
        // Unsigned, so that a UTF-8 byte above 0x7f gives two hex digits and not those of a
        // negative int: "é" becomes "%C3%A9".
        const auto c = static_cast<unsigned char> (*byte);

        if (c < 0x80 && (juce::CharacterFunctions::isLetterOrDigit (static_cast<char> (c)) || punctuation.containsChar (static_cast<juce::juce_wchar> (c))))
            link << juce::String::charToString (static_cast<juce::juce_wchar> (c));
        else
            link << "%" << juce::String::toHexString (static_cast<int> (c)).toUpperCase().paddedLeft ('0', 2);
    }

    return link;
}
} // namespace UrlRules
