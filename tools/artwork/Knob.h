#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
constexpr int knobFrames = 128;
constexpr int knobFrameWidth = 179;
constexpr int knobFrameHeight = 175;

/** The speed knob's strip: 128 frames of 179 × 175 stacked vertically, frame 0 at the
    minimum of the slider's default rotary range. */
juce::Image drawKnobStrip();
} // namespace artwork
