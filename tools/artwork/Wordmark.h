#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
/** The maker's wordmark, a wave mark and the name, as one outline filling the given box. */
juce::Path makerWordmark (juce::Rectangle<float> box);

/** The wordmark as an SVG document with one black path, view box 722.30582 × 134.12806. */
juce::String makerWordmarkSvg();

/** The white 165 × 32 logo of the About panel. */
juce::Image drawMakerLogo();
} // namespace artwork
