/*
 * Drives several widgets directly through their mouse and key handlers and checks the bounds,
 * alpha, pixels or values that result. The resize-corner tests share a fixture holding an editor,
 * a constrainer and the corner. The edit-mode tests build three widgets in one parent, feed them
 * the same key table and compare how far each one moved with what its handler returned. The
 * remaining tests cover dragging limits, scaled drawing and wheel handling.
 */
#include "WidgetTestSupport.h"
#include "components/FilmStripKnob.h"
#include "components/HV_Animation.h"
#include "components/HV_ImageButton.h"
#include "components/HV_ResizableCornerComponent.h"
#include "components/HV_ScaledImage.h"

#include <gtest/gtest.h>

namespace
{
// The corner is given the addresses of the editor and the constrainer, so both are declared before
// it and outlive it.
class ResizeCorner : public ::testing::Test
{
protected:
    juce::Component editor;
    juce::ComponentBoundsConstrainer constrainer;
    halvane::HV_ResizableCornerComponent corner{&editor, &constrainer};

    void SetUp() override
    {
        // The origin is away from (0, 0) so that a reset which also moved the editor would show up
        // in the bounds comparison.
        editor.setBounds (20, 30, 1050, 810);
        editor.addAndMakeVisible (corner);
        corner.setBounds (1032, 792, 18, 18);
        // These differ from both the current 1050 × 810 and the built-in 400 × 300, so the
        // double-click result can come from nowhere but these two fields.
        corner.defaultWidth = 700;
        corner.defaultHeight = 540;
        corner.setAlpha (0.0f);
    }
};

TEST_F (ResizeCorner, DoubleClickReturnsToTheDefaultSizeInPlace)
{
    corner.mouseDoubleClick (widgettest::mouseEvent (corner, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (20, 30, 700, 540));
}

TEST_F (ResizeCorner, IsSeenOnlyWhileTheMouseIsOverIt)
{
    corner.mouseEnter (widgettest::mouseEvent (corner, {}));
    EXPECT_FLOAT_EQ (corner.getAlpha(), 1.0f);

    corner.mouseExit (widgettest::mouseEvent (corner, {}));
    EXPECT_FLOAT_EQ (corner.getAlpha(), 0.0f);
}

TEST (ResizeCornerDefaults, AreFourHundredByThreeHundred)
{
    halvane::HV_ResizableCornerComponent corner (nullptr, nullptr);
    EXPECT_EQ (corner.defaultWidth, 400);
    EXPECT_EQ (corner.defaultHeight, 300);
}

//==============================================================================
// Every widget with an edit mode, placed at (100, 100) inside a 400 × 300 parent.
struct EditModeWidgets
{
    // Has to come first: the knob's initializer reads the speed parameter from this fixture's
    // processor.
    widgettest::ProcessorFixture fixture;
    juce::Component parent;
    halvane::FilmStripKnob knob{{}, 128, false, fixture.processor.speedParam};
    halvane::HV_ImageButton button;
    HV_Animation led{{}, 2, false};

    EditModeWidgets()
    {
        parent.setSize (400, 300);

        for (auto* widget : widgets())
        {
            parent.addAndMakeVisible (widget);
            // Starting well away from the parent's edges leaves room for a one-pixel step in each
            // direction.
            widget->setBounds (100, 100, 40, 40);
        }
    }

    std::vector<juce::Component*> widgets()
    {
        return {&knob, &button, &led};
    }

    // Each widget answers keys through its own key-listener interface.
    bool press (juce::Component* widget, const juce::KeyPress& key, bool editMode)
    {
        // Sets the flag on all three widgets, so nothing carries over from an earlier call, then
        // returns what the chosen widget's handler reports.
        knob.editMode = button.editMode = led.editMode = editMode;

        if (widget == &knob)
            return knob.keyPressed (key, &knob);

        if (widget == &button)
            return button.keyPressed (key, &button);

        return led.keyPressed (key, &led);
    }
};

struct KeyCase
{
    int keyCode;
    int modifiers;
    bool editMode;
    // Zero has a second meaning: the handler must also report the key as unused.
    juce::Point<int> expectedMove;
};

class EditModeKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P (EditModeKeys, PlainArrowsNudgeByOnePixelOnlyInEditMode)
{
    const auto c = GetParam();
    EditModeWidgets w;

    for (auto* widget : w.widgets())
    {
        const auto before = widget->getBounds();
        const auto used = w.press (widget, juce::KeyPress (c.keyCode, juce::ModifierKeys (c.modifiers), 0), c.editMode);

        // Up in edit mode expects (0, -1): the handler returns true and the top goes from 100 to
        // 99. Shift+Up expects no move, so the handler must return false.
        EXPECT_EQ (used, c.expectedMove != juce::Point<int>()) << widget->getName();
        EXPECT_EQ (widget->getBounds(), before + c.expectedMove);
    }
}

// The first four rows are the plain arrows. The next three add one modifier each, then come a
// letter key and an arrow with edit mode off, all expected to be ignored.
INSTANTIATE_TEST_SUITE_P (Keys, EditModeKeys, ::testing::Values (KeyCase{juce::KeyPress::upKey, 0, true, {0, -1}}, KeyCase{juce::KeyPress::downKey, 0, true, {0, 1}}, KeyCase{juce::KeyPress::leftKey, 0, true, {-1, 0}}, KeyCase{juce::KeyPress::rightKey, 0, true, {1, 0}}, KeyCase{juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, true, {}}, KeyCase{juce::KeyPress::leftKey, juce::ModifierKeys::ctrlModifier, true, {}}, KeyCase{juce::KeyPress::rightKey, juce::ModifierKeys::altModifier, true, {}}, KeyCase{'a', 0, true, {}}, KeyCase{juce::KeyPress::upKey, 0, false, {}}));

TEST (EditModeDrag, KeepsTheWidgetInsideItsParent)
{
    EditModeWidgets w;
    // The limits asserted next are read after the mouse has entered; they equal the parent's
    // height (300) and width (400).
    w.knob.mouseEnter (widgettest::mouseEvent (w.knob, {}));

    EXPECT_EQ (w.knob.constrainer.getMinimumWhenOffTheTop(), 300);
    EXPECT_EQ (w.knob.constrainer.getMinimumWhenOffTheLeft(), 400);

    // The request sticks out 30 pixels on the left and, as 280 + 40 = 320, 20 pixels below the
    // 300-pixel parent. JUCE keeps a component wholly inside an edge when the required visible
    // amount is at least its own size. The four false flags mean no edge is being stretched, so
    // this counts as a move.
    w.knob.constrainer.setBoundsForComponent (&w.knob, {-30, 280, 40, 40}, false, false, false, false);
    EXPECT_TRUE (w.parent.getLocalBounds().contains (w.knob.getBounds()));
}

TEST (ScaledImage, DrawsThePictureAtItsScale)
{
    halvane::HV_ScaledImage view;
    juce::Image picture (juce::Image::ARGB, 20, 10, true);
    picture.clear (picture.getBounds(), juce::Colours::orange);
    view.image = picture;
    // Half scale turns the 20 × 10 picture into 10 × 5, so (5, 2) is painted, while (15, 2) lies
    // to its right and (5, 7) below it.
    view.scale = 0.5f;
    view.setSize (20, 10);

    const auto image = widgettest::render (view);
    EXPECT_EQ (image.getPixelAt (5, 2), juce::Colours::orange);
    EXPECT_EQ (image.getPixelAt (15, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (5, 7).getAlpha(), 0);
}

TEST (ScaledImage, IgnoresTheMouseOutsideEditMode)
{
    juce::Component parent;
    parent.setSize (200, 200);
    halvane::HV_ScaledImage view;
    parent.addAndMakeVisible (view);
    view.setBounds (10, 10, 50, 50);

    view.mouseDown (widgettest::mouseEvent (view, juce::ModifierKeys::leftButtonModifier));
    view.mouseDrag (widgettest::mouseEvent (view, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (view.getPosition(), juce::Point<int> (10, 10));
}

TEST (AnimationWheel, IsSwallowed)
{
    // JUCE hands an unhandled wheel event on to the parent component, so a count of zero shows
    // that the widget consumed it.
    widgettest::WheelCountingParent parent;
    HV_Animation led ({}, 2, false);
    parent.addAndMakeVisible (led);
    led.setRange (0.0, 1.0, 0.0);
    led.setValue (0.5, juce::dontSendNotification);

    led.mouseWheelMove (widgettest::mouseEvent (led, {}), {0.0f, 1.0f, false, false, false});
    EXPECT_EQ (parent.wheelEvents, 0);
    EXPECT_DOUBLE_EQ (led.getValue(), 0.5);
}
} // namespace
