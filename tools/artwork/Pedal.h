#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
/** The stomp-box enclosure, 510 × 829 with transparency around it. */
juce::Image drawPedal();
} // namespace artwork
