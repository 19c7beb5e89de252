#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The plug-in's bubble frame: a rounded body without an arrow, so bubbles read as labels
    floating beside their widget rather than as pointers. */
void drawArrowlessBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Rectangle<float>& body);
} // namespace halvane
