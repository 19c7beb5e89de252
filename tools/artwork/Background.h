#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
/** The editor backdrop, 1400 × 1080: dark worn plaster with a vignette. */
juce::Image drawBackground();
} // namespace artwork
