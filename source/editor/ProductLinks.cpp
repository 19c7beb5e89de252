/*
 * Accepts a link only if it has an http or https scheme in any letter case, followed by "://" and
 * a non-empty domain.
 */
#include "ProductLinks.h"

bool ProductLinks::isWebLink (const juce::String& link)
{
    const auto scheme = link.upToFirstOccurrenceOf (":", false, false).toLowerCase();
    return (scheme == "http" || scheme == "https") && link.substring (scheme.length()).startsWith ("://") && juce::URL (link).getDomain().isNotEmpty();
}
