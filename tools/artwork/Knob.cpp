/*
 * Renders every position of the rotary knob into one tall strip. The skirt and the cap are painted
 * once and reused in each frame, because their lighting must stay still while the knob turns; only
 * the ridges and the pointer are redrawn at the frame's angle. Within a frame the order is skirt,
 * ridges, cap, pointer, gloss, each partly covering the one before. All parts share one centre and
 * two radii, so they stay concentric.
 */
#include "Knob.h"

#include "ArtworkCommon.h"

namespace artwork
{
namespace
{
// Measured within one frame. The skirt spans y 13 to 157, which leaves 18 pixels below it for the
// downward shadow and 13 above.
const juce::Point<float> centre{ 89.5f, 85.0f };
constexpr float skirtRadius = 72.0f;
constexpr float capRadius = 50.0f;
constexpr int ridges = 40;

// The slider's default rotary range, clockwise from twelve o'clock.
constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
// Runs past a full turn so that the angle only grows from minimum to maximum: 216 degrees at the
// lower left, 360 at the top, 504 (that is, 144) at the lower right.
constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;

juce::Rectangle<float> circle (float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

// Light comes from the upper left, as on the pedal; the skirt and its shadow never turn.
juce::Image drawBase()
{
    auto image = createArgbImage (knobFrameWidth, knobFrameHeight);
    juce::Graphics g (image);

    juce::Path skirt;
    skirt.addEllipse (circle (skirtRadius));
    fillSoftShadow (g, skirt, juce::Colours::black.withAlpha (0.85f), 10, { 2, 6 });

    juce::ColourGradient body (juce::Colour (0xff3a3a3e), circle (skirtRadius).getTopLeft(), juce::Colour (0xff0c0c0e), circle (skirtRadius).getBottomRight(), false);
    g.setGradientFill (body);
    g.fillPath (skirt);
    return image;
}

// Brushed aluminium: concentric grain plus the bow-tie reflection of a turned surface.
juce::Image drawCap()
{
    auto image = createArgbImage (knobFrameWidth, knobFrameHeight);
    // The fixed seed gives the same grain on each run.
    juce::Random random (19);
    std::vector<float> ringGrain (256);

    for (auto& grain : ringGrain)
        grain = (random.nextFloat() - 0.5f) * 0.07f;

    {
        // The enclosing block ends this direct pixel access before a Graphics is opened on the
        // same image.
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < knobFrameHeight; ++y)
        {
            for (int x = 0; x < knobFrameWidth; ++x)
            {
                const auto dx = (float)x + 0.5f - centre.x;
                const auto dy = (float)y + 0.5f - centre.y;
                const auto r = std::sqrt (dx * dx + dy * dy);

                if (r > capRadius + 1.0f)
                    continue;

                const auto theta = std::atan2 (dy, dx);
                // The doubled angle gives two bright lobes, at the upper right and lower left,
                // with dark ones between them. With y pointing down, theta is -45 degrees at the
                // upper right, where the cosine is 1.
                auto level = 0.62f + 0.22f * std::cos (2.0f * (theta + juce::MathConstants<float>::pi * 0.25f));
                // Four grain rings per pixel of radius. The largest radius that gets here is 51,
                // index 204, so the table's 256 entries suffice.
                level += ringGrain[(size_t)juce::jlimit (0, 255, (int)(r * 4.0f))];
                level -= 0.18f * (dy / capRadius);
                // Softens the rim over one pixel: opaque up to radius 49.5, half at 50, clear from
                // 50.5.
                const auto alpha = juce::jlimit (0.0f, 1.0f, capRadius + 0.5f - r);
                data.setPixelColour (x, y, juce::Colour::fromFloatRGBA (level, level, level * 1.02f, 1.0f).withAlpha (alpha));
            }
        }
    }

    juce::Graphics g (image);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (circle (capRadius), 1.5f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawEllipse (circle (capRadius - 2.0f), 1.0f);
    return image;
}

void drawRidges (juce::Graphics& g, float rotation)
{
    for (int i = 0; i < ridges; ++i)
    {
        const auto angle = rotation + (float)i * juce::MathConstants<float>::twoPi / (float)ridges;
        // The light stays at the upper left while the ridges turn, so a ridge brightens as it
        // passes 315 degrees. Ridge 0 lies at the pointer's own angle, under the notch.
        const auto facing = std::cos (angle - juce::MathConstants<float>::pi * 1.75f);
        const auto inner = centre.getPointOnCircumference (capRadius + 5.0f, angle);
        const auto outer = centre.getPointOnCircumference (skirtRadius - 1.5f, angle);

        g.setColour (juce::Colours::white.withAlpha (0.10f + 0.22f * juce::jmax (0.0f, facing)));
        g.drawLine ({ inner, outer }, 2.2f);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.drawLine ({ inner.translated (1.5f, 1.5f), outer.translated (1.5f, 1.5f) }, 1.4f);
    }

    // A dark lip between the grip and the cap.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // Covers radii 51 to 55, closing the gap between the cap's rim and the ridges' inner ends.
    g.drawEllipse (circle (capRadius + 3.0f), 4.0f);
}

void drawPointer (juce::Graphics& g, float angle)
{
    const auto from = centre.getPointOnCircumference (14.0f, angle);
    const auto to = centre.getPointOnCircumference (capRadius - 6.0f, angle);
    const auto notchFrom = centre.getPointOnCircumference (capRadius + 6.0f, angle);
    const auto notchTo = centre.getPointOnCircumference (skirtRadius - 2.0f, angle);

    // An engraved line: a dark groove with white fill, and the matching notch on the skirt.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawLine ({ from.translated (0.0f, 1.0f), to.translated (0.0f, 1.0f) }, 6.0f);
    g.setColour (juce::Colour (0xfff6f2ea));
    g.drawLine ({ from, to }, 4.0f);
    g.drawLine ({ notchFrom, notchTo }, 5.0f);
}

void drawGloss (juce::Graphics& g)
{
    const auto area = circle (skirtRadius);
    juce::ColourGradient gloss (juce::Colours::white.withAlpha (0.16f), area.getX() + 30.0f, area.getY() + 10.0f, juce::Colours::white.withAlpha (0.0f), area.getCentreX(), area.getCentreY(), true);
    g.setGradientFill (gloss);
    g.fillEllipse (area.reduced (2.0f));
}
} // namespace

juce::Image drawKnobStrip()
{
    const auto base = drawBase();
    const auto cap = drawCap();
    auto strip = createArgbImage (knobFrameWidth, knobFrameHeight * knobFrames);
    juce::Graphics g (strip);

    for (int frame = 0; frame < knobFrames; ++frame)
    {
        // Dividing by the last index puts the final frame exactly on the end angle; steps are 288
        // / 127, about 2.27 degrees.
        const auto proportion = (float)frame / (float)(knobFrames - 1);
        const auto angle = startAngle + proportion * (endAngle - startAngle);

        juce::Graphics::ScopedSaveState saved (g);
        // The clip is set in strip coordinates, so it must come before the origin moves; frame 2
        // starts at y 350. The saved state undoes both, since origin shifts would otherwise add
        // up.
        g.reduceClipRegion (0, frame * knobFrameHeight, knobFrameWidth, knobFrameHeight);
        g.setOrigin (0, frame * knobFrameHeight);

        g.drawImageAt (base, 0, 0);
        drawRidges (g, angle);
        g.drawImageAt (cap, 0, 0);
        drawPointer (g, angle);
        drawGloss (g);
    }

    return strip;
}
} // namespace artwork
