/*
 * Draws the footswitch from the bottom up: nut shadow, hex nut, collar, then the domed cap with
 * its outline and inner highlight. The pressed flag changes only the cap's size, position, shadow
 * and brightness. Image size and centre are the same in both states, so the two pictures line up
 * when swapped.
 */
#include "Footswitch.h"

#include "ArtworkCommon.h"
#include "Hardware.h"

namespace artwork
{
juce::Image drawFootswitch (bool pressed)
{
    auto image = createArgbImage (115, 108);
    juce::Graphics g (image);
    const juce::Point<float> centre (57.5f, 54.0f);

    juce::Path nutOutline;
    // Turned by 30 degrees, the hexagon has corners at left and right, leaving 8.5 pixels each
    // side for the shadow.
    nutOutline.addPolygon (centre, 6, 49.0f, juce::MathConstants<float>::pi / 6.0f);
    fillSoftShadow (g, nutOutline, juce::Colours::black.withAlpha (0.7f), 6, { 1, 3 });
    drawHexNut (g, centre, 49.0f, 0.95f);

    // The plunger: a domed chrome cap on a collar; pressed, it sits lower and catches less light.
    const auto collar = juce::Rectangle<float> (64.0f, 64.0f).withCentre (centre);
    g.setGradientFill (chromeGradient (collar, true, 0.7f));
    g.fillEllipse (collar);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (collar, 1.2f);

    const auto capRadius = pressed ? 24.0f : 27.0f;
    // Pressing moves the cap down 3 pixels in all, from y 52.5 to 55.5.
    const auto capCentre = centre.translated (0.0f, pressed ? 1.5f : -1.5f);
    const auto cap = juce::Rectangle<float> (capRadius * 2.0f, capRadius * 2.0f).withCentre (capCentre);

    juce::Path capOutline;
    capOutline.addEllipse (cap);

    // Must precede the cap's fill, which covers the shadow's middle.
    if (! pressed)
        fillSoftShadow (g, capOutline, juce::Colours::black.withAlpha (0.6f), 5, { 0, 4 });

    const auto brightness = pressed ? 0.78f : 1.0f;
    juce::ColourGradient dome (juce::Colour::greyLevel (0.98f * brightness), capCentre.translated (-capRadius * 0.35f, -capRadius * 0.45f), juce::Colour::greyLevel (0.28f * brightness), capCentre.translated (capRadius, capRadius * 0.6f), true);
    dome.addColour (0.35, juce::Colour::greyLevel (0.72f * brightness));
    dome.addColour (0.6, juce::Colour::greyLevel (0.45f * brightness));
    // This brighter stop falls near the lower right edge, opposite the highlight, like light
    // reflected onto the rim.
    dome.addColour (0.85, juce::Colour::greyLevel (0.75f * brightness));
    g.setGradientFill (dome);
    g.fillEllipse (cap);

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (cap, 1.2f);
    g.setColour (juce::Colours::white.withAlpha (pressed ? 0.25f : 0.5f));
    g.drawEllipse (cap.reduced (2.5f), 1.0f);
    return image;
}
} // namespace artwork
