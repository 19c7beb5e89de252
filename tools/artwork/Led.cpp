/*
 * Builds the LED strip by copying the pedal's LED area into both frames and painting the dome on
 * top. The pedal must therefore be finished, bezel included, before it is passed in.
 */
#include "Led.h"

#include "ArtworkCommon.h"
#include "Hardware.h"

namespace artwork
{
juce::Image drawLed (const juce::Image& pedal)
{
    constexpr int frameWidth = 65;
    constexpr int frameHeight = 63;
    juce::Image strip (juce::Image::RGB, frameWidth, frameHeight * 2, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    const auto area = pedalLayout::ledArea;
    const auto scaleX = (float)frameWidth / (float)area.getWidth();
    const auto scaleY = (float)frameHeight / (float)area.getHeight();

    for (int frame = 0; frame < 2; ++frame)
    {
        juce::Graphics::ScopedSaveState saved (g);
        // The lit glow is 67 pixels across, taller than a frame, so without this clip it would
        // spill into the unlit one.
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin (0, frame * frameHeight);

        g.drawImage (pedal, 0, 0, frameWidth, frameHeight, area.getX(), area.getY(), area.getWidth(), area.getHeight());

        const auto lensCentre = (pedalLayout::ledCentre - area.getPosition().toFloat()) * juce::Point<float> (scaleX, scaleY);
        drawLedLens (g, lensCentre, 16.0f, frame == 1);
    }

    return strip;
}
} // namespace artwork
