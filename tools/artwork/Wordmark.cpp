/*
 * Builds the maker's mark as a single vector outline and derives both outputs from it, an SVG
 * document and a small white bitmap. The wave and the lettering are first arranged in a private
 * coordinate space, then scaled as one shape into the caller's box, so their proportions hold at
 * any size.
 */
#include "Wordmark.h"

#include "ArtworkCommon.h"
#include "components/EmbeddedFonts.h"

namespace artwork
{
namespace
{
// The SVG text below repeats these two numbers as literals; keep them equal, or the path will not
// fit its view box.
constexpr float viewBoxWidth = 722.30582f;
constexpr float viewBoxHeight = 134.12806f;

// A sine ribbon: the mark reads as a swept wave, the maker's signature.
juce::Path waveMark()
{
    juce::Path wave;
    constexpr int steps = 64;

    for (int i = 0; i <= steps; ++i)
    {
        const auto t = (float)i / (float)steps;
        const auto x = t * 120.0f;
        // One and a quarter cycles whose height shrinks by 35 percent along the way. The first
        // crest, at t = 0.2, is at y 50 - 27.9 = 22.1; the last, at t = 1, at 50 - 19.5 = 30.5.
        const auto y = 50.0f - std::sin (t * juce::MathConstants<float>::twoPi * 1.25f) * 30.0f * (1.0f - 0.35f * t);

        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }

    juce::Path ribbon;
    juce::PathStrokeType (15.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (ribbon, wave);
    return ribbon;
}

juce::String number (float value)
{
    // Zeros must go before the point: 12.500 becomes 12.5, and 100.000 becomes "100." and then
    // 100. The point shields the zeros of the whole part.
    return juce::String (value, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}
} // namespace

juce::Path makerWordmark (juce::Rectangle<float> box)
{
    auto name = textPath ("HALVANE", halvane::EmbeddedFonts::boldFont (100.0f), 0.06f);
    const auto nameBounds = name.getBounds();
    name.applyTransform (juce::AffineTransform::translation (150.0f - nameBounds.getX(), 100.0f - nameBounds.getBottom()));

    auto mark = waveMark();
    const auto markBounds = mark.getBounds();
    // Puts the mark's left edge at 0 and its middle at y 64, 36 above the bottom of the letters,
    // which start at x 150.
    mark.applyTransform (juce::AffineTransform::translation (-markBounds.getX(), 100.0f - (markBounds.getBottom() + markBounds.getY()) * 0.5f - 36.0f));

    juce::Path wordmark;
    wordmark.addPath (mark);
    wordmark.addPath (name);
    // Keeps the aspect ratio, so a box of another shape is left with empty margins on two sides.
    wordmark.applyTransform (wordmark.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return wordmark;
}

juce::String makerWordmarkSvg()
{
    const auto path = makerWordmark ({ 0.0f, 0.0f, viewBoxWidth, viewBoxHeight });
    juce::String data;

    for (juce::Path::Iterator it (path); it.next();)
    {
        using Iterator = juce::Path::Iterator;

        if (it.elementType == Iterator::startNewSubPath)
            data << "M" << number (it.x1) << "," << number (it.y1);
        else if (it.elementType == Iterator::lineTo)
            data << "L" << number (it.x1) << "," << number (it.y1);
        else if (it.elementType == Iterator::quadraticTo)
            data << "Q" << number (it.x1) << "," << number (it.y1) << " " << number (it.x2) << "," << number (it.y2);
        else if (it.elementType == Iterator::cubicTo)
            data << "C" << number (it.x1) << "," << number (it.y1) << " " << number (it.x2) << "," << number (it.y2) << " " << number (it.x3) << "," << number (it.y3);
        else
            data << "Z";
    }

    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"722.30582\" height=\"134.12806\" viewBox=\"0 0 722.30582 134.12806\">\n" + "  <path fill=\"#000000\" d=\"" + data + "\"/>\n" + "</svg>\n";
}

juce::Image drawMakerLogo()
{
    auto image = createArgbImage (165, 32);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    // A one-pixel margin leaves room for the antialiased edges.
    g.fillPath (makerWordmark ({ 1.0f, 1.0f, 163.0f, 30.0f }));
    return image;
}
} // namespace artwork
