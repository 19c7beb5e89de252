/*
 * Checks where the editor puts its controls and how its size is chosen, limited, stored and
 * restored. Expected bounds come from a table that is compared with the editor's direct children,
 * looked up by name. Sizes are set through the processor's stored fields, setSize, the logo menu
 * or a dragged corner, and the processor is what carries a size from one editor to the next.
 * Wherever a test replaces the processor, it closes the editor first.
 */
#include "EditorTestSupport.h"

namespace editortest
{
namespace
{
struct ExpectedBounds
{
    // Must equal the component's own name exactly, including spaces, as in "Plugin BG".
    const char* component;
    juce::Rectangle<int> bounds;
};

struct SizeCase
{
    int width, height;
    std::vector<ExpectedBounds> expected;
};

// Searches direct children only and returns the first match, or null when no child has the name.
juce::Component* childNamed (VortiqAudioProcessorEditor& editor, const juce::String& name)
{
    for (auto* child : editor.getChildren())
        if (child->getName() == name)
            return child;
    return nullptr;
}

// The larger and smaller cases list a selection of controls. Their values cannot be filled in by
// scaling the 700 x 540 case: at 1.5 times, the preset menu's x of 237 gives 355.5 and is expected
// as 356, its width of 225 gives 337.5 and is expected as 337, and the HQ button's x of 129 gives
// 193.5 but is expected as 196. Each number has to be entered for its own size.
const std::vector<SizeCase> sizeCases = {
    { 700,
      540,
      {
          { "logoMenu", { 10, 10, 103, 29 } },
          { "presetMenu", { 237, 6, 225, 27 } },
          { "hqButton", { 129, 5, 27, 27 } },
          { "randButton", { 156, 6, 27, 27 } },
          { "resetButton", { 183, 6, 27, 27 } },
          { "prevButton", { 210, 6, 27, 27 } },
          { "nextButton", { 462, 6, 27, 27 } },
          { "saveButton", { 489, 6, 27, 27 } },
          { "delButton", { 516, 6, 27, 27 } },
          { "pluginVersion", { 226, 25, 248, 27 } },
          { "Plugin BG", { 223, 63, 255, 414 } },
          { "speedSlider", { 306, 96, 89, 87 } },
          { "powerLed", { 333, 298, 32, 31 } },
          { "footswitch", { 320, 338, 57, 54 } },
          { "vintageLabel", { 199, 498, 55, 12 } },
          { "syncLabel", { 254, 498, 55, 12 } },
          { "inputGainLabel", { 322, 498, 55, 12 } },
          { "outputGainLabel", { 377, 498, 55, 12 } },
          { "mixLabel", { 432, 498, 55, 12 } },
          { "vintageButton", { 217, 513, 17, 17 } },
          { "syncButton", { 272, 513, 17, 17 } },
          { "inputGainKnob", { 340, 513, 17, 17 } },
          { "outputGainKnob", { 395, 513, 17, 17 } },
          { "mixKnob", { 450, 513, 17, 17 } },
          { "moreButton", { 587, 512, 93, 19 } },
          { "resizeCorner", { 688, 528, 12, 12 } },
      } },
    { 1050,
      810,
      {
          { "presetMenu", { 356, 9, 337, 40 } },
          { "hqButton", { 196, 7, 40, 40 } },
          { "speedSlider", { 459, 144, 134, 131 } },
          { "Plugin BG", { 334, 95, 382, 621 } },
          { "inputGainLabel", { 483, 747, 82, 18 } },
          { "moreButton", { 880, 767, 139, 28 } },
          { "resizeCorner", { 1032, 792, 18, 18 } },
      } },
    { 466,
      360,
      {
          { "presetMenu", { 158, 4, 149, 18 } },
          { "speedSlider", { 203, 64, 59, 58 } },
          { "vintageLabel", { 133, 332, 36, 8 } },
          { "mixLabel", { 286, 332, 36, 8 } },
          { "resizeCorner", { 458, 352, 7, 8 } },
      } },
};

// The caption height is the window height divided by 45: 540 gives 12, 810 gives 18 and 360 gives
// 8.
struct CaptionFontCase
{
    int width, height;
    float fontHeight;
};
} // namespace

using EditorLayout = EditorTest;

TEST_F (EditorLayout, EverySizeLaysOutToThePixel)
{
    for (const auto& size : sizeCases)
    {
        // The size must be in the processor before the editor is built, because the editor opens
        // at the stored size. A new processor per case keeps one size from reaching the next.
        processor = std::make_unique<VortiqAudioProcessor>();
        processor->editorWidth = size.width;
        processor->editorHeight = size.height;
        openEditor();
        ASSERT_EQ (editor->getWidth(), size.width);
        ASSERT_EQ (editor->getHeight(), size.height);

        for (const auto& entry : size.expected)
        {
            auto* child = childNamed (*editor, entry.component);
            // Stops the test here, since the next check dereferences the child.
            ASSERT_NE (child, nullptr) << entry.component;
            EXPECT_EQ (child->getBounds(), entry.bounds) << size.width << " x " << size.height << ": " << entry.component;
        }

        closeEditor();
    }
}

TEST_F (EditorLayout, CaptionFontFollowsTheHeight)
{
    for (const auto& c : { CaptionFontCase{ 700, 540, 12.0f }, CaptionFontCase{ 1050, 810, 18.0f }, CaptionFontCase{ 466, 360, 8.0f } })
    {
        openEditor();
        editor->setSize (c.width, c.height);
        // The tolerance is tight enough to tell height from width: scaling by width would give 466
        // x 12 / 700, about 7.989, instead of 8.
        EXPECT_NEAR (editor->inputGainLabel.getFont().getHeight(), c.fontHeight, 1e-4f) << c.width;
        EXPECT_NEAR (editor->inputGainLabel.getFont().getExtraKerningFactor(), 0.1f, 1e-6f);
        closeEditor();
    }
}

TEST_F (EditorLayout, SizeIsStoredAndComesBackWhenTheEditorReopens)
{
    openEditor();
    // The new size is expected in the processor as soon as setSize returns, with no settle in
    // between.
    editor->setSize (900, 694);
    EXPECT_EQ (processor->editorWidth, 900);
    EXPECT_EQ (processor->editorHeight, 694);

    closeEditor();
    openEditor();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 900, 694));
}

TEST_F (EditorLayout, SizeTravelsWithTheHostState)
{
    openEditor();
    editor->setSize (1050, 810);
    // The state is taken while the editor is still open. The block is all that passes to the
    // second processor, so the size can only come back through it.
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    closeEditor();

    processor = std::make_unique<VortiqAudioProcessor>();
    processor->setStateInformation (state.getData(), (int)state.getSize());
    openEditor();
    EXPECT_EQ (editor->getWidth(), 1050);
    EXPECT_EQ (editor->getHeight(), 810);
}

TEST_F (EditorLayout, SizeMenuItemsSetTheThreeSizes)
{
    openEditor();

    // The small size comes before the default, so choosing the default has to change the bounds.
    // The synchronous notification lets them be checked at once, while the selection is checked
    // after settling. It must return to 0 because a combo box reports only a changed id, and the
    // same item could not be chosen twice otherwise.
    for (const auto& [id, expected] : { std::pair{ (int)VortiqAudioProcessorEditor::bigSizeItem, juce::Rectangle<int> (0, 0, 1050, 810) },
                                        std::pair{ (int)VortiqAudioProcessorEditor::smallSizeItem, juce::Rectangle<int> (0, 0, 466, 360) },
                                        std::pair{ (int)VortiqAudioProcessorEditor::defaultSizeItem, juce::Rectangle<int> (0, 0, 700, 540) } })
    {
        editor->logoMenu.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (editor->getBounds(), expected) << id;
        settle (30);
        EXPECT_EQ (editor->logoMenu.getSelectedId(), 0);
    }
}

TEST_F (EditorLayout, ConstrainerKeepsTheRatioBetweenSmallAndTheDisplay)
{
    openEditor();
    auto& constrainer = editor->sizeConstrainer;
    // The upper limit depends on the machine running the test, so it is read from the display
    // rather than written as a number.
    const auto userArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    EXPECT_EQ (constrainer.getMinimumWidth(), 466);
    EXPECT_EQ (constrainer.getMinimumHeight(), 360);
    EXPECT_EQ (constrainer.getMaximumWidth(), userArea.getWidth());
    EXPECT_EQ (constrainer.getMaximumHeight(), userArea.getHeight());
    // The division is done in float and then widened. 700.0 / 540.0 in double differs in the last
    // digits and would fail this exact comparison.
    EXPECT_EQ (constrainer.getFixedAspectRatio(), (double)(700.0f / 540.0f));
    EXPECT_EQ (editor->getConstrainer(), &constrainer);
    EXPECT_TRUE (editor->isResizable());
}

TEST_F (EditorLayout, ResizeCornerDragKeepsTheRatioAndStopsAtTheLimits)
{
    openEditor();
    // Gives the editor the peer that drag needs. As a local it is destroyed before the fixture
    // deletes the editor, which it refers to.
    OnScreen window (*editor);

    drag (*editor, *editor->resizeCorner, { 200.0f, 0.0f });
    EXPECT_GT (editor->getWidth(), 700);
    // Whole pixels cannot hold the ratio exactly, hence the tolerance.
    EXPECT_NEAR ((double)editor->getWidth() / editor->getHeight(), 700.0 / 540.0, 0.005);

    // The fixed ratio cannot meet 466 × 360 exactly; the corner stops at the nearest size.
    drag (*editor, *editor->resizeCorner, { -2000.0f, -2000.0f });
    // At a height of 360 the ratio asks for a width of 360 x 700 / 540, about 466.67, so either
    // neighbouring whole number is accepted.
    EXPECT_GE (editor->getWidth(), 466);
    EXPECT_LE (editor->getWidth(), 467);
    EXPECT_EQ (editor->getHeight(), 360);

    drag (*editor, *editor->resizeCorner, { 5000.0f, 5000.0f });
    // Whether width or height reaches its limit first depends on the display's shape, so the
    // checks are upper bounds and the ratio, not one exact size.
    const auto userArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_LE (editor->getWidth(), userArea.getWidth());
    EXPECT_LE (editor->getHeight(), userArea.getHeight());
    EXPECT_NEAR ((double)editor->getWidth() / editor->getHeight(), 700.0 / 540.0, 0.005);
}
} // namespace editortest
