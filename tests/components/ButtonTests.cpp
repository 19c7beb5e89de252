/*
 * Checks the text, colour and image buttons, either by rendering them into an image and reading
 * pixels, or by calling their mouse handlers directly. The text button tests build their subject
 * with textButton(), whose green and red make the two text colours easy to tell apart by pixel.
 * Blended pixels are compared with a tolerance, solid and empty ones exactly. The image button
 * tests need a parent component, because that is where unhandled wheel events and help popups end
 * up.
 */
#include "WidgetTestSupport.h"
#include "components/HV_ColorButton.h"
#include "components/HV_ImageButton.h"
#include "components/HV_TextButton.h"

#include <gtest/gtest.h>

namespace
{
// Passed as the button's second colour, which serves for both the frame and the text in the
// toggled-on state.
const juce::Colour frameColour{0xffff0000};

// Returns a pointer because components can be neither copied nor moved. The frame switch belongs
// to the button's own look-and-feel, so setting it affects this button alone.
std::unique_ptr<HV_TextButton> textButton (int width, int height, bool drawFrame)
{
    auto button = std::make_unique<HV_TextButton> (juce::Colour (0xff00ff00), frameColour);
    button->textButtonLookAndFeel->drawFrame = drawFrame;
    button->setSize (width, height);
    return button;
}

// For 100 × 30, t = min (29 × 0.45, 15) × 0.1 = 1.305: one full pixel column and a
// 0.305-covered one, then the invisible fill.
TEST (TextButtonFrame, IsDrawnWithTheComputedThicknessInTheOnTextColour)
{
    auto button = textButton (100, 30, true);
    const auto image = widgettest::render (*button);
    widgettest::saveSnapshot (image, "HV_TextButton-frame");

    EXPECT_EQ (image.getPixelAt (0, 15), frameColour);
    // 0.305 * 255 is about 78, so an alpha from 58 to 97 passes.
    EXPECT_NEAR (image.getPixelAt (1, 15).getAlpha(), 0.305 * 255.0, 20.0);
    // Column 2 lies beyond the 1.305-pixel frame and shows the resting fill, which must be fully
    // transparent.
    EXPECT_EQ (image.getPixelAt (2, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 0), frameColour);
}

TEST (TextButtonFrame, IsAbsentUnlessAsked)
{
    auto button = textButton (100, 30, false);
    EXPECT_EQ (widgettest::render (*button).getPixelAt (0, 15).getAlpha(), 0);
}

TEST (TextButtonBackground, BrightensToTranslucentWhiteWhilePressed)
{
    auto button = textButton (100, 30, false);
    // Sets the drawn state directly, without a mouse event.
    button->setState (juce::Button::buttonDown);
    const auto pressed = widgettest::render (*button).getPixelAt (50, 15);
    widgettest::saveSnapshot (widgettest::render (*button), "HV_TextButton-pressed");

    // An alpha of 0.2 is about 51 of 255. The image stores colours multiplied by alpha, and
    // reading such a faint white back can lose a few steps, hence 245 and not 255.
    EXPECT_NEAR (pressed.getFloatAlpha(), 0.2f, 0.02f);
    EXPECT_GE (pressed.getRed(), 245);

    // Hovering gives half the strength of pressing: 0.1 against 0.2.
    button->setState (juce::Button::buttonOver);
    EXPECT_NEAR (widgettest::render (*button).getPixelAt (50, 15).getFloatAlpha(), 0.1f, 0.02f);
}

class OnePixelTextButton : public ::testing::TestWithParam<std::pair<int, int>>
{
};

// The frame is on and the button is pressed, so both the frame and the fill would appear if the
// size did not prevent it. The cases cover one pixel in width, in height and in both.
TEST_P (OnePixelTextButton, DrawsNothing)
{
    auto button = textButton (GetParam().first, GetParam().second, true);
    button->setState (juce::Button::buttonDown);
    const auto image = widgettest::render (*button);

    // ASSERT ends the test at the first painted pixel, so a failure gives one message and not one
    // for each pixel.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P (Sizes, OnePixelTextButton, ::testing::Values (std::make_pair (1, 30), std::make_pair (100, 1), std::make_pair (1, 1)));

TEST (TextButtonText, UsesTheChosenFontAndTheToggleStateColour)
{
    auto button = textButton (60, 30, false);
    button->textButtonLookAndFeel->font = juce::Font (20.0f, juce::Font::bold);
    button->setButtonText ("HQ");
    // Asks through the button's active look-and-feel, which shows that it is the one holding the
    // font. The height of 30 passed in must not change the chosen size of 20.
    EXPECT_EQ (button->getLookAndFeel().getTextButtonFont (*button, 30), button->textButtonLookAndFeel->font);

    // Counts exact matches, which leaves out the blended edges of the letters.
    auto countInk = [] (const juce::Image& image, juce::Colour colour)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) == colour)
                    ++count;
        return count;
    };

    // The same button is rendered before and after toggling, so the toggle state is the only
    // difference between the images.
    const auto off = widgettest::render (*button);
    button->setToggleState (true, juce::dontSendNotification);
    const auto on = widgettest::render (*button);
    widgettest::saveSnapshot (on, "HV_TextButton-text-on");

    EXPECT_GT (countInk (off, juce::Colour (0xff00ff00)), 10);
    // No red at all while off shows that the second colour appears only with the toggle; the
    // frame, which is also red, is switched off here.
    EXPECT_EQ (countInk (off, frameColour), 0);
    EXPECT_GT (countInk (on, frameColour), 10);
}

//==============================================================================
struct ColourCase
{
    bool toggled;
    bool enabled;
    juce::Colour expected;
};

class ColorButtonFill : public ::testing::TestWithParam<ColourCase>
{
};

TEST_P (ColorButtonFill, ShowsTheToggleStateAsItsColour)
{
    const auto c = GetParam();
    halvane::HV_ColorButton button (juce::Colour (0xff404080), juce::Colour (0xffe0a040));
    button.setSize (17, 17);
    button.setToggleState (c.toggled, juce::dontSendNotification);
    button.setEnabled (c.enabled);

    const auto image = widgettest::render (button);
    widgettest::saveSnapshot (image, juce::String ("HV_ColorButton-") + (c.toggled ? "on" : "off") + (c.enabled ? "" : "-disabled"));
    // The exact middle of the 17 by 17 button, as far as possible from its outline.
    const auto centre = image.getPixelAt (8, 8);

    EXPECT_NEAR (centre.getRed(), c.expected.getRed(), 3);
    EXPECT_NEAR (centre.getGreen(), c.expected.getGreen(), 3);
    EXPECT_NEAR (centre.getBlue(), c.expected.getBlue(), 3);
    EXPECT_NEAR (centre.getAlpha(), c.expected.getAlpha(), 3);
}

// Each expected colour is the button's own at 0.9 of its saturation. The disabled case also halves
// the alpha, from 255 to about 128.
INSTANTIATE_TEST_SUITE_P (States, ColorButtonFill, ::testing::Values (ColourCase{false, true, juce::Colour (0xff404080).withMultipliedSaturation (0.9f)}, ColourCase{true, true, juce::Colour (0xffe0a040).withMultipliedSaturation (0.9f)}, ColourCase{false, false, juce::Colour (0xff404080).withMultipliedSaturation (0.9f).withMultipliedAlpha (0.5f)}));

//==============================================================================
TEST (ImageButtonWheel, IsSwallowed)
{
    widgettest::WheelCountingParent parent;
    halvane::HV_ImageButton button;
    juce::ImageButton plainButton;
    parent.addAndMakeVisible (button);
    parent.addAndMakeVisible (plainButton);

    const juce::MouseWheelDetails wheel{0.0f, 1.0f, false, false, false};
    // The plain button is the control: it proves that the parent counts wheel events that reach
    // it. Without it, an unchanged count for the other button would prove nothing.
    plainButton.mouseWheelMove (widgettest::mouseEvent (plainButton, {}), wheel);
    ASSERT_EQ (parent.wheelEvents, 1) << "a plain button passes the wheel on";

    button.mouseWheelMove (widgettest::mouseEvent (button, {}), wheel);
    EXPECT_EQ (parent.wheelEvents, 1);
}

// Covers the whole life of the popup: none on entry, none after leaving early, one when the timer
// fires, and none again after leaving.
TEST (ImageButtonHelp, AppearsOnlyAfterTheHoverDelay)
{
    juce::Component parent;
    parent.setSize (200, 200);
    halvane::HV_ImageButton button;
    parent.addAndMakeVisible (button);
    button.setBounds (80, 80, 40, 40);
    button.helpEnabled = true;
    button.helpText = "Power";
    button.helpPopupParent = &parent;

    button.mouseEnter (widgettest::mouseEvent (button, {}));
    EXPECT_EQ (button.getTimerInterval(), 500);
    EXPECT_EQ (button.helpPopup, nullptr);

    button.mouseExit (widgettest::mouseEvent (button, {}));
    EXPECT_FALSE (button.isTimerRunning());

    button.mouseEnter (widgettest::mouseEvent (button, {}));
    // Called directly in place of waiting 500 ms. The popup becomes a child of helpPopupParent,
    // not of the button.
    button.timerCallback();
    ASSERT_NE (button.helpPopup, nullptr);
    EXPECT_EQ (button.helpPopup->getParentComponent(), &parent);
    EXPECT_TRUE (button.helpPopup->isVisible());
    EXPECT_EQ (button.helpPopup->text, "Power");
    EXPECT_FALSE (button.isTimerRunning());

    // Leaving while the popup is shown destroys it, not just hides it, so the pointer must be
    // null.
    button.mouseExit (widgettest::mouseEvent (button, {}));
    EXPECT_EQ (button.helpPopup, nullptr);
}
} // namespace
