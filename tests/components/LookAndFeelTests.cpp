/*
 * Calls the look-and-feel's hooks directly and checks the fonts, placements and pixels they
 * produce. A fixture supplies an editor and a look built on it. Font tests read back height and
 * typeface, while drawing tests paint into blank transparent images and examine the marks left
 * there, often through a helper that finds the box around all inked pixels.
 */
#include "WidgetTestSupport.h"
#include "components/EmbeddedFonts.h"
#include "components/HV_TextBubble.h"
#include "components/pluginLookAndFeel.h"

#include <gtest/gtest.h>

using halvane::EmbeddedFonts;

namespace
{
// The look is constructed from the editor, so the editor is declared first and outlives it.
class LookAndFeelTest : public ::testing::Test
{
protected:
    juce::Component editor;
    pluginLookAndFeel look{editor};
};

struct LabelFontCase
{
    const char* name;
    float scale;
    bool bold;
    float height;
};

// Combines the shared fixture with a parameter interface, because TestWithParam would bring in a
// second Test base.
class LabelFonts : public LookAndFeelTest,
                   public ::testing::WithParamInterface<LabelFontCase>
{
};

TEST_P (LabelFonts, FollowTheComponentNameAndTheScale)
{
    const auto c = GetParam();
    look.scale = c.scale;
    juce::Label label (c.name, "text");
    const auto font = look.getLabelFont (label);

    EXPECT_FLOAT_EQ (font.getHeight(), c.height);
    EXPECT_EQ (font.getTypefacePtr(), c.bold ? EmbeddedFonts::boldTypeface() : EmbeddedFonts::regularTypeface());
}

// Named labels scale down to a floor: presetMenu is 14 × scale, giving 21 at 1.5, but stays at 10
// where 0.5 would give 7. pluginVersion gives 9 × 1.5 = 13.5 and stops at 5; circuitMenu gives 10
// × 2 = 20 and stops at 6. Other names, the empty one included, get bold 11 at the scales listed.
INSTANTIATE_TEST_SUITE_P (Names, LabelFonts, ::testing::Values (LabelFontCase{"presetMenu", 0.5f, false, 10.0f}, LabelFontCase{"presetMenu", 1.0f, false, 14.0f}, LabelFontCase{"presetMenu", 1.5f, false, 21.0f}, LabelFontCase{"pluginVersion", 0.5f, false, 5.0f}, LabelFontCase{"pluginVersion", 1.5f, false, 13.5f}, LabelFontCase{"circuitMenu", 0.5f, true, 6.0f}, LabelFontCase{"circuitMenu", 2.0f, true, 20.0f}, LabelFontCase{"speedSlider", 0.5f, true, 11.0f}, LabelFontCase{"", 1.5f, true, 11.0f}));

TEST_F (LookAndFeelTest, ComboBoxTextLabelCarriesTheBoxNameAndFont)
{
    juce::ComboBox presetMenu ("presetMenu");
    juce::ComboBox logoMenu ("logoMenu");
    presetMenu.setSize (225, 27);

    // The look hands over a newly created label that the caller owns, hence the unique_ptr.
    std::unique_ptr<juce::Label> label (look.createComboBoxTextBox (presetMenu));
    EXPECT_EQ (label->getName(), "presetMenu");
    EXPECT_TRUE (label->getText().isEmpty());

    look.positionComboBoxText (presetMenu, *label);
    // The 225 × 27 box loses one pixel at the left and one at the bottom, leaving 224 × 26 at (1,
    // 0).
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (1, 0, 224, 26));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 16.0f);
    EXPECT_EQ (label->getFont().getTypefacePtr(), EmbeddedFonts::regularTypeface());
    EXPECT_FLOAT_EQ (look.getComboBoxFont (logoMenu).getHeight(), 14.0f);
}

TEST_F (LookAndFeelTest, MenusOpenInsideTheOwner)
{
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options()), &editor);
}

TEST_F (LookAndFeelTest, ValueBubbleUsesBoldTwelveAbove)
{
    juce::Slider slider;
    EXPECT_EQ (look.getSliderPopupFont (slider).getTypefacePtr(), EmbeddedFonts::boldTypeface());
    EXPECT_FLOAT_EQ (look.getSliderPopupFont (slider).getHeight(), 12.0f);
    EXPECT_EQ (look.getSliderPopupPlacement (slider), juce::BubbleComponent::above);
}

// Grows a box around each pixel with non-zero alpha. The result stays empty when nothing was
// drawn, which the untouched-image test relies on.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({x, y, 1, 1});

    return bounds;
}

// Ticked items show a small dot where other looks draw a check mark.
TEST_F (LookAndFeelTest, TickedItemShowsADot)
{
    juce::Image image (juce::Image::ARGB, 200, 24, true);
    {
        // The inner scope ends the Graphics object before the image is saved and read.
        juce::Graphics g (image);
        // The flags are, in order: separator, active, highlighted, ticked and submenu. With empty
        // texts and no icon, the tick is the only thing left to draw.
        look.drawPopupMenuItem (g, {0, 0, 200, 24}, false, true, false, true, false, {}, {}, nullptr, nullptr);
    }
    widgettest::saveSnapshot (image, "pluginLookAndFeel-tickedItem");

    const auto ink = inkBounds (image);
    EXPECT_LE (ink.getWidth(), 6);
    EXPECT_LE (ink.getHeight(), 6);
    // Icon area: the first (22 × 5) / 4 = 27 pixels of the item, less 1 + 3 on each side.
    EXPECT_TRUE (ink.contains (juce::Point<int> (14, 12)));
    EXPECT_EQ (image.getPixelAt (14, 12), juce::Colour (0xffe8e0cb));
}

TEST_F (LookAndFeelTest, UntickedItemWithoutTextDrawsNothing)
{
    juce::Image image (juce::Image::ARGB, 200, 24, true);
    {
        juce::Graphics g (image);
        // Same call as for the ticked item with just the ticked flag cleared, so ink found here
        // could not belong to the tick.
        look.drawPopupMenuItem (g, {0, 0, 200, 24}, false, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    EXPECT_TRUE (inkBounds (image).isEmpty());
}

TEST_F (LookAndFeelTest, BubbleHasNoArrowEvenWithTheTipFarAway)
{
    juce::Component owner;
    halvane::HV_TextBubble bubble (owner, juce::Font (12.0f));
    bubble.setLookAndFeel (&look);
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        // The body ends at y = 50 and the tip lies at y = 95, so an arrow would leave ink well
        // below the body.
        look.drawBubble (g, bubble, {50.0f, 95.0f}, {20.0f, 20.0f, 60.0f, 30.0f});
    }
    bubble.setLookAndFeel (nullptr);
    widgettest::saveSnapshot (image, "pluginLookAndFeel-bubble");

    // This is the 60 × 30 body widened by one pixel on each side, which leaves room for the
    // outline and its antialiasing.
    EXPECT_TRUE (juce::Rectangle<int> (19, 19, 62, 32).contains (inkBounds (image)));
    // Half-transparent colours can shift slightly when stored premultiplied by alpha, so the match
    // is approximate.
    EXPECT_TRUE (widgettest::closeTo (image.getPixelAt (50, 35), juce::Colour (0xd525251d)));
}

TEST_F (LookAndFeelTest, ResizableFrameWithEmptyBorderDrawsNothing)
{
    juce::Image image (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);
    look.drawResizableFrame (g, 50, 50, {});
    // Painted with whatever colour the context holds after the call, so one red pixel shows both
    // that the frame drew nothing and that the colour was kept.
    g.fillRect (0, 0, 1, 1);

    EXPECT_EQ (inkBounds (image), juce::Rectangle<int> (0, 0, 1, 1));
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::red) << "the colour set before is still current";
}

TEST_F (LookAndFeelTest, CornerResizerDrawsBothLineColours)
{
    juce::Image image (juce::Image::ARGB, 48, 48, true);
    {
        juce::Graphics g (image);
        look.drawCornerResizer (g, 48, 48, false, false);
    }
    widgettest::saveSnapshot (image, "pluginLookAndFeel-cornerResizer");

    // Looks for an exact match, so blended edge pixels do not count; at least one pixel must carry
    // the pure line colour.
    auto found = [&image] (juce::Colour colour)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) == colour)
                    return true;
        return false;
    };

    EXPECT_TRUE (found (look.lightColour));
    EXPECT_TRUE (found (look.darkColour));
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0) << "the lines stay in the lower-right triangle";
}

TEST_F (LookAndFeelTest, PopupMenuBackgroundIsRounded)
{
    juce::Image image (juce::Image::ARGB, 80, 60, true);
    {
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 80, 60);
    }
    EXPECT_TRUE (widgettest::closeTo (image.getPixelAt (40, 30), juce::Colour (0xe62b302c)));
    // The extreme corner stays transparent because the rounded outline cuts it off, while the
    // centre is filled.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}
} // namespace
