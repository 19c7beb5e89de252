/*
 * Renders widgets with the embedded artwork, fonts and plug-in look, and checks the resulting
 * pixels. Strip and button tests compare the output with the source picture and also with a wrong
 * one, so that a match means something. Icon, menu and corner tests count inked pixels against a
 * minimum instead. Most renders are also passed to the snapshot helper under a descriptive name.
 */
#include "WidgetTestSupport.h"
#include "components/EmbeddedArtwork.h"
#include "components/EmbeddedFonts.h"
#include "components/FilmStripKnob.h"
#include "components/HV_Animation.h"
#include "components/HV_ComboBox.h"
#include "components/HV_ImageButton.h"
#include "components/HV_ResizableCornerComponent.h"
#include "components/HV_ScaledImage.h"
#include "components/HV_TextButton.h"
#include "components/pluginLookAndFeel.h"

#include <gtest/gtest.h>

using halvane::EmbeddedArtwork;

namespace
{
// Counts pixels that differ by more than the tolerance of 1. The loops follow the size of the
// first image, so the second should be at least as large.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! widgettest::closeTo (a.getPixelAt (x, y), b.getPixelAt (x, y), 1))
                ++count;

    return count;
}

// Works for vertical strips: frame 127 at a height of 175 starts at row 127 × 175 = 22225.
juce::Image frameOf (const juce::Image& strip, int index, int width, int height)
{
    return strip.getClippedImage ({0, index * height, width, height});
}

class SpeedKnobRendering : public ::testing::TestWithParam<std::pair<double, int>>
{
protected:
    widgettest::ProcessorFixture fixture;
};

// Drawn at the frame size, the knob is exactly the selected frame and no other.
TEST_P (SpeedKnobRendering, ShowsTheSelectedFrameOfTheRealStrip)
{
    const auto [value, frame] = GetParam();
    const auto strip = EmbeddedArtwork::knobStrip();
    halvane::FilmStripKnob knob (strip, 128, false, fixture.processor.speedParam);
    knob.setRange (0.0, 1.0, 0.0);
    knob.setValue (value, juce::dontSendNotification);
    // This is the size of one frame, so no rescaling blurs the comparison.
    knob.setSize (179, 175);

    const auto image = widgettest::render (knob);
    widgettest::saveSnapshot (image, "FilmStripKnob-" + juce::String (value));

    EXPECT_EQ (differingPixels (image, frameOf (strip, frame, 179, 175)), 0);
    // Compares with a frame far from the expected one: 127 when 0 is expected, otherwise 0. More
    // than 100 differing pixels show that the frames can really be told apart.
    EXPECT_GT (differingPixels (image, frameOf (strip, frame == 0 ? 127 : 0, 179, 175)), 100);
}

INSTANTIATE_TEST_SUITE_P (Values, SpeedKnobRendering, ::testing::Values (std::make_pair (0.0, 0), std::make_pair (0.5, 63), std::make_pair (1.0, 127)));

TEST (PowerLedRendering, ShowsTheDarkFrameBelowOneAndTheLitFrameAtOne)
{
    const auto strip = EmbeddedArtwork::led();
    HV_Animation led (strip, 2, false);
    // Without a text box the whole 65 × 63 area is left for the frame.
    led.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    led.setRange (0.0, 1.0, 0.0);
    led.setSize (65, 63);

    led.setValue (0.999, juce::dontSendNotification);
    // Rendered before the value changes, because the same widget is reused for the lit picture.
    const auto off = widgettest::render (led);
    led.setValue (1.0, juce::dontSendNotification);
    const auto on = widgettest::render (led);
    widgettest::saveSnapshot (off, "HV_Animation-off");
    widgettest::saveSnapshot (on, "HV_Animation-on");

    EXPECT_EQ (differingPixels (off, frameOf (strip, 0, 65, 63)), 0);
    EXPECT_EQ (differingPixels (on, frameOf (strip, 1, 65, 63)), 0);
}

TEST (FootswitchRendering, ShowsTheDownImageWhilePressed)
{
    const auto up = EmbeddedArtwork::footswitchUp();
    const auto down = EmbeddedArtwork::footswitchDown();
    halvane::HV_ImageButton footswitch;
    // The three leading flags are: resize to the image now, rescale with the button, keep
    // proportions. No hover image is given, and the transparent overlays leave the artwork's
    // colours unchanged.
    footswitch.setImages (true, true, true, up, 1.0f, juce::Colours::transparentBlack, {}, 1.0f, juce::Colours::transparentBlack, down, 1.0f, juce::Colours::transparentBlack);
    footswitch.setSize (115, 108);

    const auto released = widgettest::render (footswitch);
    // Sets the pressed state directly, so no mouse event or click is involved.
    footswitch.setState (juce::Button::buttonDown);
    const auto pressed = widgettest::render (footswitch);
    widgettest::saveSnapshot (released, "HV_ImageButton-up");
    widgettest::saveSnapshot (pressed, "HV_ImageButton-down");

    // A few pixels may differ, but fewer than 60; the 500 required between the pressed render and
    // the up image keeps the two states clearly apart.
    EXPECT_LT (differingPixels (released, up), 60);
    EXPECT_LT (differingPixels (pressed, down), 60);
    EXPECT_GT (differingPixels (pressed, up), 500);
}

TEST (PedalViewRendering, DrawsThePedalAtHalfScale)
{
    halvane::HV_ScaledImage view;
    view.image = EmbeddedArtwork::pedal();
    view.scale = 0.5f;
    view.setSize (255, 414);

    const auto image = widgettest::render (view);
    widgettest::saveSnapshot (image, "HV_ScaledImage-pedal");

    // A point near the horizontal middle must be opaque and the top-left corner empty, so both a
    // missing picture and a filled background would fail.
    EXPECT_EQ (image.getPixelAt (127, 250).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (IconButtonRendering, DrawsTheGlyphInTheTextColour)
{
    const juce::Colour foreground (0xfff0e9de);
    // Both colours are the same, so the pixel count does not depend on which of them the button
    // uses for its text.
    HV_TextButton save (foreground, foreground);
    save.textButtonLookAndFeel->font = halvane::EmbeddedFonts::iconFont (28.0f);
    save.setButtonText (juce::String::charToString (0xf0c7));
    save.setSize (40, 40);

    const auto image = widgettest::render (save);
    widgettest::saveSnapshot (image, "HV_TextButton-saveIcon");

    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ink += image.getPixelAt (x, y) == foreground ? 1 : 0;

    EXPECT_GT (ink, 150) << "a solid floppy-disk glyph, not a thin fallback box";
}

TEST (ComboBoxRendering, ShowsOnlyItsTextWithTransparentColours)
{
    juce::Component editor;
    pluginLookAndFeel look (editor);
    editor.setLookAndFeel (&look);
    editor.setSize (300, 60);

    halvane::HV_ComboBox presetMenu;
    presetMenu.setName ("presetMenu");
    editor.addAndMakeVisible (presetMenu);
    // With background, outline and button made transparent, what remains visible should be the
    // text.
    for (auto id : {juce::ComboBox::backgroundColourId, juce::ComboBox::outlineColourId, juce::ComboBox::buttonColourId})
        presetMenu.setColour (id, juce::Colours::transparentBlack);
    presetMenu.setColour (juce::ComboBox::textColourId, juce::Colour (0xfff0e9de));
    presetMenu.setBounds (0, 0, 225, 27);
    presetMenu.setJustificationType (juce::Justification::centred);
    presetMenu.addItem ("00 - INIT", 1);
    presetMenu.setSelectedId (1, juce::dontSendNotification);

    const auto image = widgettest::render (presetMenu);
    widgettest::saveSnapshot (image, "HV_ComboBox-presetMenu");

    EXPECT_EQ (image.getPixelAt (0, 13).getAlpha(), 0) << "no frame";
    EXPECT_EQ (image.getPixelAt (220, 13).getAlpha(), 0) << "no arrow";
    int ink = 0;
    // Covers the middle 65 of 225 columns, where the centred text falls. Requiring alpha above 128
    // skips faint edge pixels.
    for (int x = 80; x < 145; ++x)
        for (int y = 0; y < 27; ++y)
            ink += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    EXPECT_GT (ink, 40);

    // The look goes out of scope before the editor, so the editor must let go of it here.
    editor.setLookAndFeel (nullptr);
}

TEST (ResizeCornerRendering, DrawsTheLinesWhenShown)
{
    juce::Component editor;
    pluginLookAndFeel look (editor);
    editor.setLookAndFeel (&look);
    editor.setSize (700, 540);

    halvane::HV_ResizableCornerComponent corner (&editor, nullptr);
    editor.addAndMakeVisible (corner);
    // Placed flush with the bottom-right of the 700 × 540 editor: 676 + 24 = 700 and 516 + 24 =
    // 540.
    corner.setBounds (676, 516, 24, 24);

    const auto image = widgettest::render (corner);
    widgettest::saveSnapshot (image, "HV_ResizableCornerComponent");

    int light = 0;
    // Counts pixels in the look's exact light colour, which ties the drawn lines to the look
    // inherited from the editor.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            light += image.getPixelAt (x, y) == look.lightColour ? 1 : 0;

    EXPECT_GT (light, 5);
    // Must come before the end of the test, where the look is destroyed ahead of the editor.
    editor.setLookAndFeel (nullptr);
}
} // namespace
