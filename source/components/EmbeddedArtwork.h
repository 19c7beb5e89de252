#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The editor's bitmaps and wordmark, decoded from the plug-in's own resources. */
struct EmbeddedArtwork
{
    static juce::Image background();
    static juce::Image pedal();
    static juce::Image knobStrip();
    static juce::Image led();
    static juce::Image footswitchUp();
    static juce::Image footswitchDown();
    static juce::Image makerLogo();

    /** A fresh drawable of the black wordmark, for callers that recolour it. */
    static std::unique_ptr<juce::Drawable> createLogoDrawable();
};
} // namespace halvane
