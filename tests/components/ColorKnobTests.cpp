/*
 * Checks a colour knob from the outside, by counting pixels in an off-screen picture of it, and
 * from the inside, by calling its timer callback directly. A shared fixture builds the knob on a
 * real processor parameter and gives it a fixed range and size, which the pixel positions used
 * below depend on. The disc test takes its values and permitted widths from a table.
 */
#include "WidgetTestSupport.h"
#include "components/HV_ColorKnob.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour background{0xff303030};
const juce::Colour fill{0xfff0e9de};

class ColorKnobTest : public ::testing::Test
{
protected:
    // Declared before the knob because the knob's initialiser reads a parameter from this
    // processor, which must also outlive it.
    widgettest::ProcessorFixture fixture;
    halvane::HV_ColorKnob knob{background, fill, fixture.processor.inputGainParam};

    void SetUp() override
    {
        knob.setRange (0.0, 1.0, 0.0);
        // An odd size gives a true centre pixel: 50 has 50 pixels on either side.
        knob.setBounds (0, 0, 101, 101);
    }

    // Width of the fill disc along the middle row, in whole fill-coloured pixels.
    int fillDiscWidth (const juce::Image& image) const
    {
        int count = 0;

        // Exact comparison leaves out blended edge pixels, so 0.5 gives slightly less than 101 / 2
        // = 50.5, hence the 48 to 51 range.
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, 50) == fill)
                ++count;

        return count;
    }
};

struct DiscCase
{
    double value;
    int minWidth;
    int maxWidth;
};

class ColorKnobDisc : public ColorKnobTest,
                      public ::testing::WithParamInterface<DiscCase>
{
};

// The value reads as the size of the inner disc: nothing at 0, half the diameter at 0.5.
TEST_P (ColorKnobDisc, FillDiscGrowsWithTheValue)
{
    const auto c = GetParam();
    knob.setValue (c.value, juce::dontSendNotification);
    const auto image = widgettest::render (knob);
    widgettest::saveSnapshot (image, "HV_ColorKnob-" + juce::String (c.value));

    const auto width = fillDiscWidth (image);
    EXPECT_GE (width, c.minWidth);
    EXPECT_LE (width, c.maxWidth);
    EXPECT_EQ (image.getPixelAt (50, 50), c.value > 0.0 ? fill : background);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the background is a disc, not a square";
}

INSTANTIATE_TEST_SUITE_P (Values, ColorKnobDisc, ::testing::Values (DiscCase{0.0, 0, 0}, DiscCase{0.5, 48, 51}, DiscCase{1.0, 99, 101}));

TEST_F (ColorKnobTest, ColoursResolveThroughItsOwnLook)
{
    EXPECT_EQ (knob.findColour (juce::Slider::backgroundColourId), background);
    EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderFillColourId), fill);
    EXPECT_EQ (knob.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff2b302c));
    EXPECT_EQ (&knob.getLookAndFeel(), &knob.knobLookAndFeel);
}

TEST_F (ColorKnobTest, IsAdjustingHoldsWhileTheKnobIsHeldAndDropsAfterRelease)
{
    widgettest::DesktopWindow window (knob);
    knob.isAdjusting = true;
    // Calling the callback by hand keeps the result independent of 300 ms really passing.
    knob.startTimer (300);

    window.press ({50.0f, 50.0f}, juce::ModifierKeys::leftButtonModifier);
    knob.timerCallback();
    EXPECT_TRUE (knob.isAdjusting) << "held without moving";
    EXPECT_TRUE (knob.isTimerRunning());

    window.release ({50.0f, 50.0f});
    knob.timerCallback();
    EXPECT_FALSE (knob.isAdjusting);
    EXPECT_FALSE (knob.isTimerRunning());
}

TEST_F (ColorKnobTest, TickWithoutAdjustmentDoesNothing)
{
    knob.startTimer (300);
    knob.timerCallback();
    EXPECT_FALSE (knob.isAdjusting);
    EXPECT_TRUE (knob.isTimerRunning());
    knob.stopTimer();
}
} // namespace
