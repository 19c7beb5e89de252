#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
// Every bitmap is drawn at twice the editor's design resolution.
namespace palette
{
const juce::Colour print{ 0xfff0e9de };     // the editor's foreground cream
const juce::Colour enclosure{ 0xff5b2590 }; // candy violet
const juce::Colour enclosureDark{ 0xff2a0f47 };
const juce::Colour enclosureLight{ 0xff9a5fd0 };
} // namespace palette

/** Places on the pedal bitmap, in its pixels, where the editor puts the live controls. */
namespace pedalLayout
{
const juce::Point<float> knobCentre{ 255.0f, 153.0f };
const juce::Point<float> ledCentre{ 252.0f, 501.0f };
const juce::Rectangle<int> ledArea{ 220, 470, 64, 62 };
const juce::Point<float> footswitchCentre{ 251.0f, 604.0f };
} // namespace pedalLayout

juce::Image createArgbImage (int width, int height);

/** Smooth value noise in [0, 1], repeatable for a seed, for grunge and metal flake. */
class ValueNoise
{
public:
    ValueNoise (int seed, int cellSize);
    float at (float x, float y) const;

private:
    static constexpr int gridSize = 256;
    std::vector<float> grid;
    float cellSize;
};

/** Adds per-pixel grain to every pixel that has some opacity, leaving alpha untouched. */
void addGrain (juce::Image&, float amount, int seed);

/** A chrome gradient: sky above, horizon, darker ground below, as polished metal reflects. */
juce::ColourGradient chromeGradient (juce::Rectangle<float> area, bool vertical, float brightness);

/** Text as an outline, so it can be skewed, shadowed and written into the SVG wordmark. */
juce::Path textPath (const juce::String& text, const juce::Font& font, float extraTracking);

void fillSoftShadow (juce::Graphics&, const juce::Path&, juce::Colour, int radius, juce::Point<int> offset);

bool writePng (const juce::Image&, const juce::File&);
} // namespace artwork
