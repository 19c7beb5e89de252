/*
 * Paints metal hardware and the LED dome with plain JUCE drawing calls, each placed by a centre
 * and radius in the caller's coordinates. Nothing is stored between calls, so the same part can be
 * drawn at different places and sizes. Each function works from back to front, body first and
 * details after, and later fills cover earlier ones, so the order of its steps matters. The bezel
 * leaves a dark, empty well; the dome is a separate call made on top of it, which lets one bezel
 * serve both the lit and the unlit state.
 */
#include "Hardware.h"

#include "ArtworkCommon.h"

namespace artwork
{
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    juce::Path outline;
    outline.addEllipse (head);
    fillSoftShadow (g, outline, juce::Colours::black.withAlpha (0.6f), 4, { 1, 2 });

    g.setGradientFill (chromeGradient (head, true, 0.9f));
    g.fillEllipse (head);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (head, 1.0f);

    // A Phillips cross, recessed: dark cut with a light lower lip.
    for (auto angle : { slotAngle, slotAngle + juce::MathConstants<float>::halfPi })
    {
        // Angles are in radians, clockwise from twelve o'clock. Each arm runs from 0.62 of the
        // radius through the centre to the opposite side, so two strokes a quarter turn apart make
        // the cross.
        const auto a = centre.getPointOnCircumference (radius * 0.62f, angle);
        const auto b = centre.getPointOnCircumference (radius * 0.62f, angle + juce::MathConstants<float>::pi);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        // The light stroke goes first, one pixel lower, so that the dark stroke leaves only its
        // bottom edge showing.
        g.drawLine ({ a.translated (0.0f, 1.0f), b.translated (0.0f, 1.0f) }, radius * 0.28f);
        g.setColour (juce::Colour (0xff202022));
        g.drawLine ({ a, b }, radius * 0.28f);
    }
}

void drawLedBezel (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto outer = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    const auto inner = outer.reduced (radius * 0.28f);

    juce::Path ring;
    ring.addEllipse (outer);
    fillSoftShadow (g, ring, juce::Colours::black.withAlpha (0.65f), 6, { 0, 3 });

    g.setGradientFill (chromeGradient (outer, true, 1.0f));
    g.fillEllipse (outer);

    // The inner wall of the bezel, lit from above so it reads as a recess.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2a2c), inner.getTopLeft(), juce::Colour (0xffb8b8bc), inner.getBottomLeft(), false));
    // The wall is a disc two pixels larger than the well; filling the well over it leaves a
    // two-pixel ring visible. At radius 24 the well's radius is 24 - 6.72 = 17.28 and the wall's
    // is 19.28.
    g.fillEllipse (inner.expanded (2.0f));
    g.setColour (juce::Colour (0xff120607));
    g.fillEllipse (inner);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (outer, 1.0f);
}

void drawLedLens (juce::Graphics& g, juce::Point<float> centre, float radius, bool lit)
{
    const auto lens = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    if (lit)
    {
        juce::ColourGradient glow (juce::Colour (0x90ff2a1a), centre, juce::Colour (0x00ff2a1a), centre.translated (radius * 2.1f, 0.0f), true);
        g.setGradientFill (glow);
        // Growing the lens by 1.1 radii gives a disc of 2.1 radii, exactly where the gradient
        // reaches zero alpha, so the glow has no visible rim. Change both factors together.
        g.fillEllipse (lens.expanded (radius * 1.1f));

        juce::ColourGradient body (juce::Colour (0xffffe0c8), centre, juce::Colour (0xffb00d06), centre.translated (radius, 0.0f), true);
        body.addColour (0.3, juce::Colour (0xffff5a36));
        body.addColour (0.7, juce::Colour (0xffe0180c));
        g.setGradientFill (body);
    }
    else
    {
        juce::ColourGradient body (juce::Colour (0xff5a1410), centre.translated (0.0f, radius * 0.3f), juce::Colour (0xff1c0403), centre.translated (radius, 0.0f), true);
        g.setGradientFill (body);
    }

    g.fillEllipse (lens);

    // The dome's reflection of the room light, the same whether the LED is lit or not.
    const auto highlight = juce::Rectangle<float> (radius * 0.9f, radius * 0.55f).withCentre (centre.translated (-radius * 0.25f, -radius * 0.48f));
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (lit ? 0.75f : 0.45f), highlight.getTopLeft(), juce::Colours::white.withAlpha (0.0f), highlight.getBottomLeft(), false));
    g.fillEllipse (highlight);
}

void drawHexNut (juce::Graphics& g, juce::Point<float> centre, float radius, float brightness)
{
    juce::Path hexagon;
    // The first corner is at 30 degrees, the same start angle as the facets below, so their outer
    // edges lie on the hexagon's sides.
    hexagon.addPolygon (centre, 6, radius, juce::MathConstants<float>::pi / 6.0f);
    const auto bounds = hexagon.getBounds();

    g.setGradientFill (chromeGradient (bounds, true, brightness));
    g.fillPath (hexagon);

    // Each flat catches the light differently, which is what makes a nut read as faceted.
    for (int side = 0; side < 6; ++side)
    {
        const auto a0 = juce::MathConstants<float>::pi / 6.0f + (float)side * juce::MathConstants<float>::pi / 3.0f;
        const auto a1 = a0 + juce::MathConstants<float>::pi / 3.0f;

        juce::Path facet;
        facet.startNewSubPath (centre.getPointOnCircumference (radius, a0));
        facet.lineTo (centre.getPointOnCircumference (radius, a1));
        facet.lineTo (centre.getPointOnCircumference (radius * 0.78f, a1));
        facet.lineTo (centre.getPointOnCircumference (radius * 0.78f, a0));
        facet.closeSubPath();

        // Compares the middle of the flat with a light at 315 degrees, the upper left. Side 4 has
        // its middle at 300 degrees: cos(-15°) is 0.97, so it gets white at alpha 0.31. Side 1,
        // opposite at 120 degrees, gets black at the same strength.
        const auto facing = std::cos ((a0 + a1) * 0.5f - juce::MathConstants<float>::pi * 1.75f);
        g.setColour ((facing > 0.0f ? juce::Colours::white : juce::Colours::black).withAlpha (std::abs (facing) * 0.32f));
        g.fillPath (facet);
    }

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (hexagon, juce::PathStrokeType (1.2f));
}
} // namespace artwork
