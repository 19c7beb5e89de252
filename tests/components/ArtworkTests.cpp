/*
 * Loads the embedded images and measures their pixels against the numbers the layout depends on.
 * Table-driven cases check sizes and opacity, and the knob cases work out the pointer's angle from
 * the bright pixels of a frame. The other bitmap tests sample brightness, colour or ink at fixed
 * coordinates, so artwork that is moved or rescaled needs new numbers here. The wordmark is a
 * vector drawing, and its test also reads the SVG from the source tree, so that tree must be
 * present at run time.
 */
#include "WidgetTestSupport.h"
#include "components/EmbeddedArtwork.h"

#include <gtest/gtest.h>

using halvane::EmbeddedArtwork;

namespace
{
// One image and what it must look like. The loader is a plain function pointer, so the image is
// loaded inside the test and not while the table is built. Points are in whole-image pixels; for
// the strips they fall in the first frame.
struct SizeCase
{
    const char* name;
    juce::Image (*load)();
    int width;
    int height;
    bool transparentCorner;
    juce::Point<int> solidPoint;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo (const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArtworkSizes : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P (ArtworkSizes, MatchTheLayoutTheEditorReliesOn)
{
    const auto c = GetParam();
    const auto image = c.load();
    ASSERT_TRUE (image.isValid());
    widgettest::saveSnapshot (image, juce::String ("artwork-") + c.name);

    EXPECT_EQ (image.getWidth(), c.width);
    EXPECT_EQ (image.getHeight(), c.height);
    // Works both ways: a case marked false fails when its corner is fully transparent. A partly
    // transparent corner counts as not transparent.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() == 0, c.transparentCorner);
    EXPECT_EQ (image.getPixelAt (c.solidPoint.x, c.solidPoint.y).getAlpha(), 255);
}

// Strip heights are written as frame height times frame count: 175 * 128 = 22400 for the knob and
// 63 * 2 = 126 for the LED. The lambda makes the case name part of the test name, so names must be
// unique and contain only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P (Resources, ArtworkSizes, ::testing::Values (SizeCase{"background", EmbeddedArtwork::background, 1400, 1080, false, {700, 540}}, SizeCase{"pedal", EmbeddedArtwork::pedal, 510, 829, true, {255, 414}}, SizeCase{"knobStrip", EmbeddedArtwork::knobStrip, 179, 175 * 128, true, {89, 85}}, SizeCase{"led", EmbeddedArtwork::led, 65, 63 * 2, false, {32, 31}}, SizeCase{"footswitchUp", EmbeddedArtwork::footswitchUp, 115, 108, true, {57, 54}}, SizeCase{"footswitchDown", EmbeddedArtwork::footswitchDown, 115, 108, true, {57, 54}}), [] (const auto& testInfo)
                          { return std::string (testInfo.param.name); });

float luminance (juce::Colour c)
{
    return c.getPerceivedBrightness();
}

// The area must not be empty, since its pixel count is the divisor.
float averageLuminance (const juce::Image& image, juce::Rectangle<int> area)
{
    auto sum = 0.0f;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += luminance (image.getPixelAt (x, y));

    return sum / (float)(area.getWidth() * area.getHeight());
}

TEST (BackgroundArtwork, IsDarkWithAVignette)
{
    const auto image = EmbeddedArtwork::background();
    const auto centre = averageLuminance (image, {650, 490, 100, 100});
    const auto corner = averageLuminance (image, {0, 0, 100, 100});

    EXPECT_LT (centre, 0.25f);
    // The limit is relative to the measured centre: with a centre of 0.20 the corner must stay
    // below 0.14.
    EXPECT_LT (corner, centre * 0.7f);
}

// The notch on the knob's skirt is the only near-white there; its mean angle is the pointer.
float pointerAngle (const juce::Image& strip, int frame)
{
    // The knob's axis is in the middle of the 179-pixel width but 2.5 pixels above the middle of
    // the 175-pixel frame.
    const juce::Point<float> centre (89.5f, 85.0f);
    auto sumX = 0.0f, sumY = 0.0f;

    for (int y = 0; y < 175; ++y)
    {
        for (int x = 0; x < 179; ++x)
        {
            // Measures from the middle of the pixel, to match a centre given in continuous
            // coordinates.
            const juce::Point<float> p ((float)x + 0.5f, (float)y + 0.5f);
            const auto r = p.getDistanceFrom (centre);

            // Keeps only bright pixels in a ring 58 to 68 pixels from the axis, so highlights
            // elsewhere on the knob cannot pull the result.
            if (r < 58.0f || r > 68.0f || luminance (strip.getPixelAt (x, frame * 175 + y)) < 0.8f)
                continue;

            sumX += p.x - centre.x;
            sumY += p.y - centre.y;
        }
    }

    // Adding offsets and taking one angle at the end avoids averaging angles across the jump from
    // π to -π. With y growing downwards, these arguments give 0 for straight up and π/2 for right,
    // so angles grow clockwise.
    return std::atan2 (sumX, -sumY);
}

class KnobPointer : public ::testing::TestWithParam<int>
{
};

TEST_P (KnobPointer, SweepsTheRotaryRangeAcrossTheFrames)
{
    const auto frame = GetParam();
    const auto strip = EmbeddedArtwork::knobStrip();
    const auto proportion = (float)frame / 127.0f;
    // Frame 0 gives 1.2π (216°) and frame 127 gives 2.8π (504°, which points the same way as
    // 144°), a sweep of 288°.
    const auto expected = juce::MathConstants<float>::pi * (1.2f + 1.6f * proportion);
    // The measured angle stays within ±π while the expected one reaches 2.8π, so whole turns must
    // be removed. For frame 0 a pointer measured at -144° against 216° differs by -360°, which
    // folds to 0.
    const auto difference = std::remainder (pointerAngle (strip, frame) - expected, juce::MathConstants<float>::twoPi);

    EXPECT_NEAR (difference, 0.0f, juce::degreesToRadians (4.0f));
    widgettest::saveSnapshot (strip.getClippedImage ({0, frame * 175, 179, 175}), "artwork-knobFrame-" + juce::String (frame));
}

INSTANTIATE_TEST_SUITE_P (Frames, KnobPointer, ::testing::Values (0, 32, 63, 95, 127));

TEST (LedArtwork, SecondFrameIsLitRed)
{
    const auto led = EmbeddedArtwork::led();
    const auto dark = led.getPixelAt (32, 31);
    // The second frame starts 63 rows down, so this is the same spot as the dark sample; the next
    // one is ten rows lower.
    const auto lit = led.getPixelAt (32, 63 + 31);
    const auto litRim = led.getPixelAt (32, 63 + 31 + 10);

    EXPECT_LT (luminance (dark), 0.3f);
    EXPECT_GT (luminance (lit), luminance (dark) + 0.3f);
    EXPECT_GT (litRim.getRed(), 2 * litRim.getGreen()) << "red, not white, away from the hot spot";
    EXPECT_GT (litRim.getRed(), 150);
}

TEST (FootswitchArtwork, PressedDiffersFromReleasedOnlyInsideTheSwitch)
{
    const auto up = EmbeddedArtwork::footswitchUp();
    const auto down = EmbeddedArtwork::footswitchDown();

    // One point on the switch and one near the image corner stand for the two regions.
    EXPECT_NE (up.getPixelAt (57, 40), down.getPixelAt (57, 40));
    EXPECT_EQ (up.getPixelAt (2, 2), down.getPixelAt (2, 2));
}

TEST (PedalArtwork, CarriesThePrintedSpeedCaptionUnderTheKnobPlace)
{
    const auto pedal = EmbeddedArtwork::pedal();
    const juce::Colour print (0xfff0e9de);
    int inkPixels = 0;

    for (int y = 270; y < 300; ++y)
        for (int x = 200; x < 310; ++x)
            if (widgettest::closeTo (pedal.getPixelAt (x, y), print, 12))
                ++inkPixels;

    // The scanned area is 110 by 30, so more than 200 of 3300 pixels must be close to the print
    // colour.
    EXPECT_GT (inkPixels, 200);
    widgettest::saveSnapshot (pedal.getClippedImage ({150, 250, 210, 60}), "artwork-pedal-speedCaption");
}

TEST (MakerLogoArtwork, IsWhiteOnTransparent)
{
    const auto logo = EmbeddedArtwork::makerLogo();
    // Stops the test on a wrong size, because the loops below use these dimensions as fixed
    // bounds.
    ASSERT_EQ (logo.getBounds(), juce::Rectangle<int> (0, 0, 165, 32));
    int solid = 0;

    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 165; ++x)
        {
            const auto c = logo.getPixelAt (x, y);

            // Only fully opaque pixels must be white; partly covered edge pixels are passed over.
            // The count afterwards keeps an empty image from passing.
            if (c.getAlpha() == 255)
            {
                ++solid;
                EXPECT_EQ (c, juce::Colours::white);
            }
        }
    }

    EXPECT_GT (solid, 300);
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);
    widgettest::saveSnapshot (logo, "artwork-makerLogo");
}

TEST (WordmarkArtwork, IsOneBlackPathInItsViewBox)
{
    auto drawable = EmbeddedArtwork::createLogoDrawable();
    ASSERT_NE (drawable, nullptr);

    const auto bounds = drawable->getDrawableBounds();
    // The limits are the view box of 722.30582 by 134.12806 with a little room for rounding. The
    // minimum width rejects an empty or shrunken drawing.
    EXPECT_GE (bounds.getX(), -0.01f);
    EXPECT_LE (bounds.getRight(), 722.31f);
    EXPECT_LE (bounds.getBottom(), 134.13f);
    EXPECT_GT (bounds.getWidth(), 600.0f);

    const auto svg = juce::File (VORTIQ_SOURCE_DIR).getChildFile ("resources/images/logo.svg");
    const auto xml = juce::parseXML (svg);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 722.30582 134.12806");

    int paths = 0;
    // A std::function, because the lambda has to call itself by name to reach paths nested at any
    // depth.
    std::function<void (const juce::XmlElement&)> countPaths = [&] (const juce::XmlElement& e)
    {
        paths += e.hasTagName ("path") ? 1 : 0;
        for (auto* child : e.getChildIterator())
            countPaths (*child);
    };
    countPaths (*xml);
    EXPECT_EQ (paths, 1);
    // This lookup sees direct children only, so the path must sit right under the root element.
    // Its fill must be black for the colour replacement below to find it.
    EXPECT_EQ (xml->getChildByName ("path")->getStringAttribute ("fill"), "#000000");

    // Recoloured the way the editor draws it over the background.
    drawable->replaceColour (juce::Colours::black, juce::Colour (0xfff0e9de));
    juce::Image image (juce::Image::ARGB, 180, 34, true);
    {
        // The inner scope ends the Graphics object, and with it the drawing, before the image is
        // saved.
        juce::Graphics g (image);
        drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    widgettest::saveSnapshot (image, "artwork-wordmark");
}
} // namespace
