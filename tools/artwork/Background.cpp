/*
 * Paints the backdrop in three layers: an opaque noise texture written pixel by pixel, then faint
 * random scratches, then a radial darkening towards the corners. The texture must come first
 * because it overwrites every pixel, while the other two blend over what is there. Fixed seeds
 * keep the picture the same from run to run.
 */
#include "Background.h"

#include "ArtworkCommon.h"

namespace artwork
{
namespace
{
constexpr int width = 1400;
constexpr int height = 1080;

// Several octaves of noise give stains at large scale and a rough surface at small scale.
void paintGrunge (juce::Image& image)
{
    // Each layer has its own seed and a cell size in pixels, from broad 260-pixel stains down to
    // 3-pixel speckle.
    const ValueNoise stains (11, 260), patches (23, 70), rough (37, 14), speckle (41, 3);
    juce::Random random (5);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto fx = (float)x;
            const auto fy = (float)y;
            // The five layers swing at most 0.0885 around this base, giving about 0.01 to 0.19.
            auto level = 0.10f;
            level += (stains.at (fx, fy) - 0.5f) * 0.075f;
            level += (patches.at (fx, fy) - 0.5f) * 0.045f;
            level += (rough.at (fx, fy) - 0.5f) * 0.025f;
            level += (speckle.at (fx, fy) - 0.5f) * 0.018f;
            level += (random.nextFloat() - 0.5f) * 0.014f;

            // Pits: rare dark flecks in the surface.
            if (speckle.at (fx * 1.7f, fy * 1.7f) > 0.985f)
                level -= 0.03f;

            // A pit can take the darkest values below zero, to about -0.02, hence the clamp.
            level = juce::jlimit (0.0f, 1.0f, level);
            data.setPixelColour (x, y, juce::Colour::fromFloatRGBA (level * 0.96f, level * 0.98f, level * 1.04f, 1.0f));
        }
    }
}

void paintScratches (juce::Graphics& g)
{
    juce::Random random (77);

    for (int i = 0; i < 140; ++i)
    {
        const juce::Point<float> start (random.nextFloat() * width, random.nextFloat() * height);
        const auto angle = random.nextFloat() * juce::MathConstants<float>::twoPi;
        const auto length = 20.0f + random.nextFloat() * 140.0f;
        const auto end = start.getPointOnCircumference (length, angle);

        juce::Path scratch;
        scratch.startNewSubPath (start);
        // The control point sits up to 6 pixels off the chord's middle on each axis, so scratches
        // bend slightly.
        scratch.quadraticTo (((start + end) * 0.5f).translated (random.nextFloat() * 12.0f - 6.0f, random.nextFloat() * 12.0f - 6.0f), end);

        const auto light = random.nextBool();
        g.setColour ((light ? juce::Colours::white : juce::Colours::black).withAlpha (0.02f + random.nextFloat() * 0.035f));
        g.strokePath (scratch, juce::PathStrokeType (0.6f + random.nextFloat() * 1.1f));
    }
}

void paintVignette (juce::Graphics& g)
{
    const juce::Point<float> centre (width * 0.5f, height * 0.47f);
    // The gradient's radius runs from the centre to the top left corner, about 865 pixels. The
    // bottom corners lie further out, at about 904, and keep the final dark colour.
    juce::ColourGradient vignette (juce::Colours::white.withAlpha (0.035f), centre, juce::Colours::black.withAlpha (0.78f), { 0.0f, 0.0f }, true);
    vignette.addColour (0.35, juce::Colours::transparentBlack);
    vignette.addColour (0.72, juce::Colours::black.withAlpha (0.38f));
    g.setGradientFill (vignette);
    g.fillAll();
}
} // namespace

juce::Image drawBackground()
{
    // Left uncleared, since paintGrunge sets every pixel.
    juce::Image image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    paintGrunge (image);

    juce::Graphics g (image);
    paintScratches (g);
    paintVignette (g);
    return image;
}
} // namespace artwork
