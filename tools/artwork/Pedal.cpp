/*
 * Composes the whole pedal from back to front on a transparent image. The jacks come first, then
 * the enclosure, whose shadow falls over them; grain is applied to that result, and printing, LED
 * bezel, switch washer and screws follow on top. Positions come from two sources: the enclosure
 * rectangle here, and the shared layout points for the knob, LED and footswitch. The knob, the LED
 * dome and the switch itself are left out, only their surroundings being painted.
 */
#include "Pedal.h"

#include "ArtworkCommon.h"
#include "Hardware.h"
#include "Wordmark.h"
#include "components/EmbeddedFonts.h"

using halvane::EmbeddedFonts;

namespace artwork
{
namespace
{
constexpr int width = 510;
constexpr int height = 829;
// Jacks, screws and side lettering are placed from this rectangle's edges, x 34 to 476 and y 8 to
// 816. The vertical positions of the lettering are absolute, so a change of height or top does not
// move them.
const juce::Rectangle<float> body{ 34.0f, 8.0f, 442.0f, 808.0f };
constexpr float cornerRadius = 30.0f;

juce::Path bodyOutline()
{
    juce::Path outline;
    outline.addRoundedRectangle (body, cornerRadius);
    return outline;
}

// Side-mounted jack: a threaded barrel and a nut seen from above, poking out of the wall.
void drawJack (juce::Graphics& g, float wallX, float centreY, bool onLeft)
{
    const auto direction = onLeft ? -1.0f : 1.0f;
    // Half the barrel's width outward from the wall, so its inner end just touches the enclosure:
    // x 8 to 34 on the left, 476 to 502 on the right.
    const auto barrel = juce::Rectangle<float> (26.0f, 34.0f).withCentre ({ wallX + direction * 13.0f, centreY });
    const auto nut = juce::Rectangle<float> (12.0f, 50.0f).withCentre ({ wallX + direction * 6.0f, centreY });

    g.setGradientFill (chromeGradient (barrel, true, 0.85f));
    g.fillRect (barrel);

    for (int thread = 0; thread < 6; ++thread)
    {
        const auto x = barrel.getX() + 3.0f + (float)thread * 4.0f;
        g.setColour (juce::Colours::black.withAlpha (0.28f));
        g.drawLine (x, barrel.getY(), x, barrel.getBottom(), 1.2f);
    }

    g.setGradientFill (chromeGradient (nut, true, 1.0f));
    g.fillRoundedRectangle (nut, 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawRoundedRectangle (nut, 2.0f, 1.0f);
    g.drawRect (barrel, 1.0f);
}

void drawEnclosure (juce::Graphics& g)
{
    const auto outline = bodyOutline();
    fillSoftShadow (g, outline, juce::Colours::black.withAlpha (0.75f), 14, { 0, 6 });

    juce::ColourGradient paint (palette::enclosureLight, body.getTopLeft(), palette::enclosureDark, body.getBottomRight(), false);
    paint.addColour (0.25, palette::enclosure.brighter (0.25f));
    paint.addColour (0.55, palette::enclosure);
    paint.addColour (0.85, palette::enclosure.darker (0.45f));
    g.setGradientFill (paint);
    g.fillPath (outline);

    // Candy paint over metal flake: a broad soft sheen across the upper half.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.0f), body.getX(), body.getY() + 40.0f, juce::Colours::white.withAlpha (0.0f), body.getRight(), body.getY() + 260.0f, false);
    // Both ends of the gradient are transparent and the peak sits just before the middle, so the
    // sheen is a diagonal band that fades out on either side.
    sheen.addColour (0.45, juce::Colours::white.withAlpha (0.16f));
    g.setGradientFill (sheen);
    g.fillPath (outline);

    // The cast edge: a rounded bevel, bright along the top and left, dark at the bottom.
    for (int i = 0; i < 10; ++i)
    {
        const auto inset = (float)i;
        const auto fade = 1.0f - inset / 10.0f;
        juce::Path ring;
        // Shrinking the corner radius with the inset keeps the ten arcs concentric, from 30 down
        // to 21. The strokes are 1.2 wide at a spacing of 1, so they overlap without gaps, and
        // each is fainter than the last: the highlight's alpha falls from 0.20 to 0.02.
        ring.addRoundedRectangle (body.reduced (inset), cornerRadius - inset);
        juce::ColourGradient bevel (juce::Colours::white.withAlpha (0.20f * fade), body.getTopLeft(), juce::Colours::black.withAlpha (0.38f * fade), body.getBottomRight(), false);
        g.setGradientFill (bevel);
        g.strokePath (ring, juce::PathStrokeType (1.2f));
    }

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (outline, juce::PathStrokeType (1.5f));
}

void drawKnobScale (juce::Graphics& g)
{
    const auto centre = pedalLayout::knobCentre;
    constexpr int ticks = 11;
    // The same sweep as the knob strip's start and end angles. Change them together, or the
    // pointer will no longer meet the ticks.
    const auto start = juce::MathConstants<float>::pi * 1.2f;
    const auto end = juce::MathConstants<float>::pi * 2.8f;

    for (int i = 0; i < ticks; ++i)
    {
        // Eleven ticks leave ten gaps of 28.8 degrees. Ticks 0, 5 and 10 are the major ones, at
        // 216, 360 (straight up) and 504 degrees.
        const auto angle = juce::jmap ((float)i, 0.0f, (float)(ticks - 1), start, end);
        const auto major = i % 5 == 0;
        const auto inner = centre.getPointOnCircumference (major ? 88.0f : 91.0f, angle);
        const auto outer = centre.getPointOnCircumference (101.0f, angle);
        g.setColour (palette::print.withAlpha (0.9f));
        g.drawLine ({ inner, outer }, major ? 4.0f : 2.5f);
    }

    // Slow and fast ends, printed beside the end ticks.
    g.setFont (EmbeddedFonts::boldFont (15.0f));
    g.setColour (palette::print.withAlpha (0.85f));
    g.drawText ("SLOW", juce::Rectangle<float> (60.0f, 18.0f).withCentre ({ centre.x - 98.0f, centre.y + 92.0f }), juce::Justification::centred);
    g.drawText ("FAST", juce::Rectangle<float> (60.0f, 18.0f).withCentre ({ centre.x + 98.0f, centre.y + 92.0f }), juce::Justification::centred);
}

void drawPrintedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, float tracking, juce::Point<float> centre, float shear)
{
    auto path = textPath (text, font, tracking);
    const auto bounds = path.getBounds();
    // The outline is centred on the origin before the shear, so slanting leaves its middle in
    // place and the last step puts that middle on the requested point.
    path.applyTransform (juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY())
                             .sheared (shear, 0.0f)
                             .translated (centre));

    // Silk-screened ink sits slightly proud of the paint, so it casts a hairline shadow.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 1.5f));
    g.setColour (palette::print);
    g.fillPath (path);
}

void drawProductLettering (juce::Graphics& g)
{
    const auto centreX = body.getCentreX();
    drawPrintedText (g, "SPEED", EmbeddedFonts::boldFont (30.0f), 0.22f, { centreX, 284.0f }, 0.0f);

    auto title = textPath ("Vortiq", EmbeddedFonts::boldFont (118.0f), -0.01f);
    const auto bounds = title.getBounds();
    // A negative shear moves points above the centre to the right, giving a forward slant.
    title.applyTransform (juce::AffineTransform::translation (-bounds.getCentreX(), -bounds.getCentreY()).sheared (-0.18f, 0.0f).translated (centreX, 372.0f));

    fillSoftShadow (g, title, juce::Colours::black.withAlpha (0.55f), 6, { 0, 3 });
    // The gradient's y values are absolute and bracket the title's centre at 372; if the title
    // moves, they must move with it.
    g.setGradientFill (juce::ColourGradient (palette::print, 0.0f, 320.0f, palette::print.darker (0.25f), 0.0f, 420.0f, false));
    g.fillPath (title);

    // The swept stroke under the name echoes the notch sweep of the effect.
    juce::Path swoosh;
    swoosh.startNewSubPath (centreX - 150.0f, 428.0f);
    swoosh.cubicTo (centreX - 60.0f, 410.0f, centreX + 40.0f, 446.0f, centreX + 150.0f, 420.0f);
    g.setColour (palette::print.withAlpha (0.85f));
    g.strokePath (swoosh, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    drawPrintedText (g, "ANALOG PHASER", EmbeddedFonts::boldFont (17.0f), 0.32f, { centreX, 447.0f }, 0.0f);
    // The output is on the left and the input on the right, each label centred 32 pixels below the
    // middle of its jack.
    drawPrintedText (g, "OUTPUT", EmbeddedFonts::boldFont (13.0f), 0.2f, { body.getX() + 44.0f, 232.0f }, 0.0f);
    drawPrintedText (g, "INPUT", EmbeddedFonts::boldFont (13.0f), 0.2f, { body.getRight() - 42.0f, 232.0f }, 0.0f);

    g.setColour (palette::print);
    g.fillPath (makerWordmark (juce::Rectangle<float> (190.0f, 36.0f).withCentre ({ centreX, 748.0f })));
}

void drawFootswitchSocket (juce::Graphics& g)
{
    const auto centre = pedalLayout::footswitchCentre;
    // Wider than the 115 × 108 footswitch bitmap, so a rim of the washer stays visible around a
    // switch centred on it.
    const auto washer = juce::Rectangle<float> (128.0f, 128.0f).withCentre (centre);

    juce::Path ring;
    ring.addEllipse (washer);
    fillSoftShadow (g, ring, juce::Colours::black.withAlpha (0.6f), 8, { 0, 4 });
    g.setGradientFill (chromeGradient (washer, true, 0.75f));
    g.fillEllipse (washer);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (washer, 1.2f);
    g.drawEllipse (washer.reduced (10.0f), 1.0f);
}
} // namespace

juce::Image drawPedal()
{
    auto image = createArgbImage (width, height);

    {
        // This Graphics lives in its own block so that it is gone before the grain step works on
        // the image; a second one is opened for the rest.
        juce::Graphics g (image);
        drawJack (g, body.getX(), 200.0f, true);
        drawJack (g, body.getRight(), 200.0f, false);
        drawEnclosure (g);
    }

    // Runs before the lettering and hardware are drawn, so only the jacks and the enclosure are
    // affected by it.
    addGrain (image, 0.10f, 3);

    juce::Graphics g (image);
    drawKnobScale (g);
    drawProductLettering (g);
    drawLedBezel (g, pedalLayout::ledCentre, 24.0f);
    drawFootswitchSocket (g);

    const auto inset = 22.0f;
    // Each screw gets its own slot angle so the four do not look stamped. A cross repeats after a
    // quarter turn, so angles from 0 to 1.57 cover all its orientations.
    drawScrew (g, body.getTopLeft().translated (inset, inset), 9.0f, 0.3f);
    drawScrew (g, body.getTopRight().translated (-inset, inset), 9.0f, 1.1f);
    drawScrew (g, body.getBottomLeft().translated (inset, -inset), 9.0f, 0.7f);
    drawScrew (g, body.getBottomRight().translated (-inset, -inset), 9.0f, 0.1f);
    return image;
}
} // namespace artwork
