#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
/** The chrome footswitch, 115 × 108, released and pressed. */
juce::Image drawFootswitch (bool pressed);
} // namespace artwork
