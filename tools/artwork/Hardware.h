#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
/** Metal parts shared by the pedal and the bitmaps laid over it. */
void drawScrew (juce::Graphics&, juce::Point<float> centre, float radius, float slotAngle);
void drawLedBezel (juce::Graphics&, juce::Point<float> centre, float radius);
void drawLedLens (juce::Graphics&, juce::Point<float> centre, float radius, bool lit);
void drawHexNut (juce::Graphics&, juce::Point<float> centre, float radius, float brightness);
} // namespace artwork
