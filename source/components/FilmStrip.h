#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** A pre-rendered strip of equally sized frames, laid out side by side or stacked. */
struct FilmStrip
{
    /** A null image, or one that is not split into frames, gives a 0 × 0 frame. */
    static juce::Rectangle<int> frameSize (const juce::Image& strip, int numFrames, bool framesHorizontal);

    /** The frame shown for a slider proportion in [0, 1]: the last frame only at exactly 1. */
    static int frameIndex (int numFrames, double proportion);

    static void drawFrame (juce::Graphics&, const juce::Image& strip, int frameIndex, juce::Rectangle<int> frame, bool framesHorizontal, juce::Rectangle<int> destination);
};
} // namespace halvane
