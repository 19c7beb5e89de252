#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
/** The power LED, 2 frames of 65 × 63 stacked vertically: off, then lit. The frames are
    opaque, so each carries the piece of the pedal it covers. */
juce::Image drawLed (const juce::Image& pedal);
} // namespace artwork
