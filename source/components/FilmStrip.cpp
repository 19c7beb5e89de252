/*
 * Finds one frame's size, picks a frame for a proportion, and draws it scaled into a destination;
 * callers pass frameSize's result on to drawFrame.
 */
#include "FilmStrip.h"

namespace halvane
{
juce::Rectangle<int> FilmStrip::frameSize (const juce::Image& strip, int numFrames, bool framesHorizontal)
{
    if (! strip.isValid() || numFrames <= 0)
        return {};

    // Whole-number division drops leftover pixels: 1000 across 128 frames gives 7 each.
    if (framesHorizontal)
        return { strip.getWidth() / numFrames, strip.getHeight() };

    return { strip.getWidth(), strip.getHeight() / numFrames };
}

int FilmStrip::frameIndex (int numFrames, double proportion)
{
    // Truncates instead of rounding: 128 frames at 0.5 give 63.5, so frame 63.
    return (int)((float)(numFrames - 1) * (float)proportion);
}

void FilmStrip::drawFrame (juce::Graphics& g, const juce::Image& strip, int frameIndex, juce::Rectangle<int> frame, bool framesHorizontal, juce::Rectangle<int> destination)
{
    if (frame.isEmpty())
        return;

    const auto sourceX = framesHorizontal ? frameIndex * frame.getWidth() : 0;
    const auto sourceY = framesHorizontal ? 0 : frameIndex * frame.getHeight();

    g.drawImage (strip, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(), sourceX, sourceY, frame.getWidth(), frame.getHeight());
}
} // namespace halvane
