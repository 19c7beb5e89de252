/*
 * Checks the small text bubbles that buttons and knobs show: their size, their text colour, and
 * when they come and go. The size and colour tests use a bubble on its own; the others call the
 * widget's mouse handlers directly and look at its public members. No test waits for real time,
 * since the button's delay is played by calling timerCallback(). The knob tests share a fixture in
 * which a plain component stands in for the editor.
 */
#include "WidgetTestSupport.h"
#include "components/FilmStripKnob.h"
#include "components/HV_TextBubble.h"
#include "components/HV_TextButton.h"
#include "components/pluginLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
struct SizeCase
{
    const char* text;
    float fontHeight;
};

class BubbleContentSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P (BubbleContentSize, IsTheTextWidthPlusEighteenByOnePointSixLines)
{
    const auto c = GetParam();
    juce::Component owner;
    halvane::HV_TextBubble bubble (owner, juce::Font (c.fontHeight));
    bubble.text = c.text;

    int width = 0, height = 0;
    bubble.getContentSize (width, height);

    // The text width is rounded up before the 18 is added, so a text 40.2 wide gives 41 + 18 = 59.
    // The height is cut off instead: 12 * 1.6 = 19.2 gives 19.
    EXPECT_EQ (width, (int)std::ceil (juce::Font (c.fontHeight).getStringWidthFloat (c.text)) + 18);
    EXPECT_EQ (height, (int)(c.fontHeight * 1.6f));
}

INSTANTIATE_TEST_SUITE_P (Texts, BubbleContentSize, ::testing::Values (SizeCase{"", 12.0f}, SizeCase{"50% (1.23 Hz)", 12.0f}, SizeCase{"1/4", 15.0f}));

// Uses literal results where the cases above repeat the formula. Empty text still leaves the 18
// pixels of side space.
TEST (BubbleContentSize, EmptyTextAtTwelveIsEighteenByNineteen)
{
    juce::Component owner;
    halvane::HV_TextBubble bubble (owner, juce::Font (12.0f));
    int width = 0, height = 0;
    bubble.getContentSize (width, height);

    EXPECT_EQ (width, 18);
    EXPECT_EQ (height, 19);
}

// A colour set on the editor reaches the bubble text through the owner's parents.
TEST (BubbleText, TakesTheTooltipColourFromTheOwnersParent)
{
    juce::Component editor, owner;
    editor.addAndMakeVisible (owner);
    editor.setColour (juce::TooltipWindow::textColourId, juce::Colours::red);

    halvane::HV_TextBubble bubble (owner, juce::Font (20.0f, juce::Font::bold));
    bubble.text = "HQ";

    // The image starts out transparent, so the red pixels counted below can only come from
    // paintContent().
    juce::Image image (juce::Image::ARGB, 60, 32, true);
    {
        juce::Graphics g (image);
        bubble.paintContent (g, 60, 32);
    }

    // An exact match counts only pixels a glyph covers completely; blended edge pixels differ from
    // pure red.
    int redPixels = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 60; ++x)
            if (image.getPixelAt (x, y) == juce::Colours::red)
                ++redPixels;

    EXPECT_GT (redPixels, 10);
}

// Entering only starts the timer, and the popup is made when it fires. Leaving earlier stops the
// timer, and the next entry gets the full 500 ms again.
TEST (TextButtonHelp, LeavingBeforeTheDelayShowsNothingAndEnteringRestartsIt)
{
    juce::Component parent;
    parent.setSize (200, 100);
    HV_TextButton button (juce::Colours::white, juce::Colours::white);
    parent.addAndMakeVisible (button);
    button.setBounds (50, 10, 27, 27);
    button.helpEnabled = true;
    button.helpText = "Save preset";
    button.helpPopupParent = &parent;

    button.mouseEnter (widgettest::mouseEvent (button, {}));
    EXPECT_EQ (button.getTimerInterval(), 500);
    EXPECT_FALSE (button.isOver()) << "entering never highlights";

    button.mouseExit (widgettest::mouseEvent (button, {}));
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (button.helpPopup, nullptr);

    button.mouseEnter (widgettest::mouseEvent (button, {}));
    EXPECT_EQ (button.getTimerInterval(), 500);
    // Stands in for the delay running out: it must create the popup and stop the timer, so that it
    // fires once per entry.
    button.timerCallback();

    ASSERT_NE (button.helpPopup, nullptr);
    EXPECT_EQ (button.helpPopup->getParentComponent(), &parent);
    EXPECT_EQ (button.helpPopup->text, "Save preset");
    EXPECT_FLOAT_EQ (button.helpPopup->font.getHeight(), 12.0f);
    EXPECT_FALSE (button.isTimerRunning());
}

// Member order matters: the knob uses the processor's parameter, and members are destroyed in
// reverse, so the knob goes before the look-and-feel, the editor and the processor.
class ValueBubble : public ::testing::Test
{
protected:
    widgettest::ProcessorFixture fixture;
    juce::Component editor;
    pluginLookAndFeel look{editor};
    halvane::FilmStripKnob knob{{}, 128, false, fixture.processor.speedParam};

    void SetUp() override
    {
        editor.setLookAndFeel (&look);
        editor.setSize (700, 540);
        editor.addAndMakeVisible (knob);
        knob.setBounds (306, 96, 89, 87);
        // The interval of 0 means no snapping, so the value set next stays exactly 0.5.
        knob.setRange (0.0, 1.0, 0.0);
        knob.setValue (0.5, juce::dontSendNotification);
        knob.setValuePopupEnabled (true, &editor);
    }

    void TearDown() override
    {
        // Runs before the members are destroyed. The look-and-feel goes before the editor, which
        // must not still refer to it by then.
        editor.setLookAndFeel (nullptr);
    }
};

// Unlike a button's help popup, this bubble exists as soon as it is enabled; hovering only shows
// and hides it.
TEST_F (ValueBubble, IsAHiddenChildOfTheEditorUntilHovered)
{
    ASSERT_NE (knob.valuePopup, nullptr);
    EXPECT_EQ (knob.valuePopup->getParentComponent(), &editor);
    EXPECT_FALSE (knob.valuePopup->isVisible());
    EXPECT_FLOAT_EQ (knob.valuePopup->font.getHeight(), 12.0f);

    knob.mouseEnter (widgettest::mouseEvent (knob, {}));
    EXPECT_TRUE (knob.valuePopup->isVisible());
    EXPECT_EQ (knob.getTimerInterval(), 100);
    // The knob's range is 0 to 1, so its value of 0.5 is also the normalised value that getText()
    // expects.
    EXPECT_EQ (knob.valuePopup->text, fixture.processor.speedParam->getText (0.5f, 2));
    EXPECT_LT (knob.valuePopup->getBounds().getCentreY(), knob.getY()) << "placed above the knob";

    knob.mouseExit (widgettest::mouseEvent (knob, {}));
    EXPECT_FALSE (knob.valuePopup->isVisible());
    EXPECT_FALSE (knob.isTimerRunning());
}

// Disabling deletes the bubble, so a later hover must not start the timer that goes with it.
TEST_F (ValueBubble, DisablingRemovesIt)
{
    knob.setValuePopupEnabled (false, &editor);
    EXPECT_EQ (knob.valuePopup, nullptr);

    knob.mouseEnter (widgettest::mouseEvent (knob, {}));
    EXPECT_FALSE (knob.isTimerRunning());
}

// Shift-double-click opens a small value box; leaving drops what was typed.
TEST_F (ValueBubble, ShiftDoubleClickOpensATextBoxThatLeavingCloses)
{
    {
        // Shift is given both as the current modifier state and in the event itself. The block
        // ends the first before the mouse leaves.
        widgettest::ScopedCurrentModifiers shift (juce::ModifierKeys::shiftModifier);
        knob.mouseDoubleClick (widgettest::mouseEvent (knob, juce::ModifierKeys::shiftModifier, 2));
    }

    EXPECT_EQ (knob.getTextBoxWidth(), 50);
    EXPECT_EQ (knob.getTextBoxHeight(), 20);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_FALSE (knob.valuePopup->isVisible());

    // Leaving takes the text box away again and keeps the value from before it opened.
    knob.mouseExit (widgettest::mouseEvent (knob, {}));
    EXPECT_EQ (knob.getTextBoxWidth(), 0);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
}
} // namespace
