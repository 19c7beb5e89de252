#pragma once

#include <juce_graphics/juce_graphics.h>

namespace halvane
{
/** The plug-in's three embedded typefaces. Each is decoded once per process, on first use,
    and shared by every editor instance. */
struct EmbeddedFonts
{
    static juce::Typeface::Ptr regularTypeface();
    static juce::Typeface::Ptr boldTypeface();
    static juce::Typeface::Ptr iconTypeface();

    static juce::Font regularFont (float height);
    static juce::Font boldFont (float height);
    static juce::Font iconFont (float height);
};
} // namespace halvane
