/*
 * Renders labels and compares or measures the pixels to check font, alpha and line wrapping, then
 * drives a combo box through its key, mouse and timer handlers. The label tests share one routine
 * that builds a parent, a look and a label, and returns only the picture. The combo box tests call
 * handlers directly and finish by closing open menus, so that no menu stays open for the test that
 * follows.
 */
#include "WidgetTestSupport.h"
#include "components/HV_ComboBox.h"
#include "components/HV_ResizableLabel.h"
#include "components/pluginLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour textColour{ 0xfff0e9de };

// Walks the bounds of the first image only, so the two must be equal in size for true to mean
// identical. The callers compare captions that are all 90 by 24.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Glyph edges are blended, so the strongest pixel shows the alpha the text was drawn with. An
// empty or fully transparent image gives 0.
int maxAlpha (const juce::Image& image)
{
    int alpha = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            alpha = juce::jmax (alpha, (int)image.getPixelAt (x, y).getAlpha());

    return alpha;
}

// Renders a label inside a parent that wears the plug-in look or JUCE's default.
template <typename LabelType>
juce::Image renderCaption (bool underPluginLook, bool enabled = true)
{
    juce::Component parent;
    pluginLookAndFeel look (parent);

    if (underPluginLook)
        parent.setLookAndFeel (&look);

    LabelType label;
    label.setName ("captionLabel");
    label.setText ("VINTAGE", juce::dontSendNotification);
    label.setFont (juce::Font (18.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, textColour);
    label.setEnabled (enabled);
    // The label has no look of its own set here, so it finds the parent's only once it is a child.
    parent.addAndMakeVisible (label);
    label.setBounds (0, 0, 90, 24);

    auto image = widgettest::render (label);
    // The look is declared after the parent and so is destroyed first; the parent must let go of
    // it before that happens.
    parent.setLookAndFeel (nullptr);
    return image;
}

TEST (ResizableLabel, KeepsItsOwnFontUnderThePluginLook)
{
    const auto underPlugin = renderCaption<HV_ResizableLabel> (true);
    widgettest::saveSnapshot (underPlugin, "HV_ResizableLabel");

    EXPECT_TRUE (sameImage (underPlugin, renderCaption<HV_ResizableLabel> (false)));
    // The plain label acts as a control: it shows that the comparison can detect a font change,
    // without which the check above would prove little.
    EXPECT_FALSE (sameImage (renderCaption<juce::Label> (true), renderCaption<juce::Label> (false))) << "a plain label would switch to the look's font";
}

TEST (ResizableLabel, DisabledTextIsDrawnAtHalfAlpha)
{
    EXPECT_EQ (maxAlpha (renderCaption<HV_ResizableLabel> (false, true)), 255);
    EXPECT_NEAR (maxAlpha (renderCaption<HV_ResizableLabel> (false, false)), 128, 2);
}

// Text that needs three lines is fitted into two.
TEST (ResizableLabel, WrapsOntoAtMostTwoLines)
{
    HV_ResizableLabel label;
    label.setText ("ONE TWO THREE", juce::dontSendNotification);
    label.setFont (juce::Font (12.0f));
    label.setColour (juce::Label::textColourId, textColour);
    // Without a border the text gets the full 34 pixels, so the wrapping depends on the font and
    // width alone.
    label.setBorderSize ({});
    label.setBounds (0, 0, 34, 80);
    const auto image = widgettest::render (label);
    widgettest::saveSnapshot (image, "HV_ResizableLabel-twoLines");

    int top = -1, bottom = -1;

    // Rows are scanned downwards, so top keeps the first row with ink and bottom ends as the last.
    // If nothing was drawn, top stays -1 and the assertion below stops the test.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                top = top < 0 ? y : top;
                bottom = y;
            }

    ASSERT_GE (top, 0);
    // Two lines of a 12 pixel font may span 24 pixels plus 2 of slack, while three would need
    // about 36.
    EXPECT_LE (bottom - top, 2 * 12 + 2);
    EXPECT_GT (bottom - top, 12) << "two lines, not one";
}

//==============================================================================
struct ComboBoxKeyCase
{
    int key;
    bool opensMenu;
};

class ComboBoxKeys : public ::testing::TestWithParam<ComboBoxKeyCase>
{
};

// A focused menu never changes its selection from the keyboard: Space and Return open it,
// and every other key goes on to the host.
TEST_P (ComboBoxKeys, OpenTheMenuOrPassTheKeyOnWithoutChangingTheSelection)
{
    halvane::HV_ComboBox box;
    box.addItem ("Small", 203);
    box.addItem ("Default", 204);
    box.addItem ("Big", 205);
    // The middle item is selected, so both arrow keys would have a neighbour to move to if they
    // changed the selection.
    box.setSelectedId (204, juce::dontSendNotification);

    EXPECT_EQ (box.keyPressed (juce::KeyPress (GetParam().key)), GetParam().opensMenu);
    EXPECT_EQ (box.getSelectedId(), 204);
    EXPECT_EQ (box.isPopupActive(), GetParam().opensMenu);
    widgettest::closeOpenMenus();
}

INSTANTIATE_TEST_SUITE_P (Keys, ComboBoxKeys, ::testing::Values (ComboBoxKeyCase{ juce::KeyPress::upKey, false }, ComboBoxKeyCase{ juce::KeyPress::downKey, false }, ComboBoxKeyCase{ juce::KeyPress::leftKey, false }, ComboBoxKeyCase{ juce::KeyPress::returnKey, true }, ComboBoxKeyCase{ juce::KeyPress::spaceKey, true }, ComboBoxKeyCase{ 'a', false }));

TEST (ComboBoxHelp, PressRemovesTheBubbleBeforeTheMenuOpens)
{
    juce::Component parent;
    parent.setSize (300, 200);
    halvane::HV_ComboBox box;
    parent.addAndMakeVisible (box);
    box.setBounds (10, 10, 103, 29);
    box.addItem ("About", 4);
    box.helpEnabled = true;
    box.helpText = "Menu";
    box.helpPopupParent = &parent;

    box.mouseEnter (widgettest::mouseEvent (box, {}));
    EXPECT_EQ (box.getTimerInterval(), 500);
    // Stands in for the 500 ms hover delay running out.
    box.timerCallback();
    ASSERT_NE (box.helpPopup, nullptr);
    EXPECT_EQ (box.helpPopup->text, "Menu");

    box.mouseDown (widgettest::mouseEvent (box, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (box.helpPopup, nullptr);
    EXPECT_FALSE (box.isTimerRunning());
    widgettest::closeOpenMenus();
}
} // namespace
