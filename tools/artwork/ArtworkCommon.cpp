/*
 * Drawing helpers for the artwork: blank images, seeded noise and grain, metal gradients, text
 * outlines, shadows and PNG output. ValueNoise fills a grid of random values once, and at() then
 * blends the four values around a point without changing anything, so lookups may come in any
 * order. Random numbers come from seeds passed in, which makes repeated runs draw the same
 * picture.
 */
#include "ArtworkCommon.h"

namespace artwork
{
juce::Image createArgbImage (int width, int height)
{
    // Cleared to transparent, so whatever is not painted stays see-through.
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

ValueNoise::ValueNoise (int seed, int size) :
    grid ((size_t)(gridSize * gridSize)),
    cellSize ((float)size)
{
    juce::Random random (seed);

    for (auto& value : grid)
        value = random.nextFloat();
}

float ValueNoise::at (float x, float y) const
{
    const auto gx = x / cellSize;
    const auto gy = y / cellSize;
    const auto x0 = (int)std::floor (gx);
    const auto y0 = (int)std::floor (gy);
    const auto fx = gx - (float)x0;
    const auto fy = gy - (float)y0;

    auto sample = [this] (int ix, int iy)
    {
        // The mask wraps indices only because gridSize is a power of two, and it handles negative
        // ones too: -1 & 255 is 255. The pattern therefore repeats every 256 cells.
        return grid[(size_t)(((iy & (gridSize - 1)) * gridSize) + (ix & (gridSize - 1)))];
    };

    // Smoothstep keeps the cell edges from showing as a grid.
    const auto sx = fx * fx * (3.0f - 2.0f * fx);
    // For example, a fraction of 0.25 becomes 0.0625 * 2.5 = 0.156, flattening the blend near the
    // grid points.
    const auto sy = fy * fy * (3.0f - 2.0f * fy);
    const auto top = juce::jmap (sx, sample (x0, y0), sample (x0 + 1, y0));
    const auto bottom = juce::jmap (sx, sample (x0, y0 + 1), sample (x0 + 1, y0 + 1));
    return juce::jmap (sy, top, bottom);
}

void addGrain (juce::Image& image, float amount, int seed)
{
    juce::Random random (seed);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            const auto colour = data.getPixelColour (x, y);

            if (colour.getAlpha() == 0)
                continue;

            // Shifts by at most half of amount either way. Transparent pixels were skipped before
            // drawing a number, so changing the image's mask also changes the grain after it.
            const auto delta = (random.nextFloat() - 0.5f) * amount;
            data.setPixelColour (x, y, delta >= 0.0f ? colour.brighter (delta) : colour.darker (-delta));
        }
    }
}

juce::ColourGradient chromeGradient (juce::Rectangle<float> area, bool vertical, float brightness)
{
    const auto start = area.getTopLeft();
    const auto end = vertical ? area.getBottomLeft() : area.getTopRight();
    auto shade = [brightness] (float level)
    { return juce::Colour::greyLevel (juce::jlimit (0.0f, 1.0f, level * brightness)); };

    juce::ColourGradient gradient (shade (0.96f), start, shade (0.30f), end, false);
    gradient.addColour (0.18, shade (0.80f));
    gradient.addColour (0.42, shade (0.98f));
    // The drop from 0.98 to 0.42 within 8% of the length makes the sharp horizon; wider spacing
    // would blur it.
    gradient.addColour (0.50, shade (0.42f));
    gradient.addColour (0.62, shade (0.22f));
    gradient.addColour (0.82, shade (0.62f));
    gradient.addColour (0.93, shade (0.85f));
    return gradient;
}

juce::Path textPath (const juce::String& text, const juce::Font& font, float extraTracking)
{
    juce::Path path;
    auto x = 0.0f;

    for (auto character : text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, juce::String::charToString (character), x, 0.0f);

        juce::Path glyph;
        glyphs.createPath (glyph);
        path.addPath (glyph);

        // Tracking is a fraction of the font height: 0.1 at height 20 adds 2 units after each
        // character.
        x += font.getStringWidthFloat (juce::String::charToString (character)) + extraTracking * font.getHeight();
    }

    return path;
}

void fillSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream starts at the end of an existing file, so an old image left in place would
    // stay in front of the new one.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk())
        return false;

    return juce::PNGImageFormat().writeImageToStream (image, stream);
}
} // namespace artwork
