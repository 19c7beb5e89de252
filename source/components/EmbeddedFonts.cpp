/*
 * Builds each typeface from embedded bytes in a function-local static, which C++ initialises once,
 * on the first call, even if threads race. The font methods wrap that shared typeface in a new
 * Font on each call.
 */
#include "EmbeddedFonts.h"

#include <BinaryData.h>

namespace halvane
{
juce::Typeface::Ptr EmbeddedFonts::regularTypeface()
{
    static const auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::PTSansRegular_ttf, BinaryData::PTSansRegular_ttfSize);
    return typeface;
}

juce::Typeface::Ptr EmbeddedFonts::boldTypeface()
{
    static const auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::PTSansBold_ttf, BinaryData::PTSansBold_ttfSize);
    return typeface;
}

juce::Typeface::Ptr EmbeddedFonts::iconTypeface()
{
    static const auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::FontAwesome4_7_0_ttf, BinaryData::FontAwesome4_7_0_ttfSize);
    return typeface;
}

juce::Font EmbeddedFonts::regularFont (float height)
{
    // withHeight returns a changed copy, so the size belongs to the Font and the shared typeface
    // is unaffected.
    return juce::Font (regularTypeface()).withHeight (height);
}

juce::Font EmbeddedFonts::boldFont (float height)
{
    return juce::Font (boldTypeface()).withHeight (height);
}

juce::Font EmbeddedFonts::iconFont (float height)
{
    return juce::Font (iconTypeface()).withHeight (height);
}
} // namespace halvane
