/*
 * Checks the editor as it is built: captions, stacking order, colours, menus, links, the About
 * panel and the artwork. Most tests call openEditor(), but those that need a special wrapper type,
 * their own links or a particular order create the processor or the editor themselves. Menu
 * choices are made by setting the selected id, and the outcome is read after the message loop has
 * run. ScriptedDialogs notes the opened links in the script, so they can be compared as text.
 */
#include "EditorTestSupport.h"

#include "components/EmbeddedArtwork.h"
#include "newsfeed/UrlRules.h"

namespace editortest
{
using EditorConstruction = EditorTest;

TEST_F (EditorConstruction, ProcessorCreatesThePedalEditor)
{
    createProcessor();
    // createEditor() hands over ownership, so the unique_ptr deletes the editor while the
    // processor still exists.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
    EXPECT_NE (dynamic_cast<VortiqAudioProcessorEditor*> (created.get()), nullptr);
}

TEST_F (EditorConstruction, ControlsStartWithTheirCaptionsAndPanelsHidden)
{
    openEditor();

    EXPECT_EQ (editor->inputGainLabel.getText(), "IN");
    EXPECT_EQ (editor->outputGainLabel.getText(), "OUT");
    EXPECT_EQ (editor->mixLabel.getText(), "MIX");
    EXPECT_EQ (editor->syncLabel.getText(), "SYNC");
    EXPECT_EQ (editor->vintageLabel.getText(), "VINTAGE");
    EXPECT_EQ (editor->pluginVersion.getText(), "FREEWARE - v1.0");
    EXPECT_EQ (editor->moreButton->getButtonText(), "MORE PLUGINS");
    EXPECT_EQ (editor->hqButton->getButtonText(), "HQ");
    EXPECT_FALSE (editor->aboutOverlay.isVisible());
    // The corner is fully transparent but still counts as visible, so it is present as a component
    // without being seen.
    EXPECT_EQ (editor->resizeCorner->getAlpha(), 0.0f);
    EXPECT_TRUE (editor->resizeCorner->isVisible());

    // The About panel covers every control; only the resize corner stays above it.
    const auto& children = editor->getChildren();
    // Child order is stacking order in JUCE, with later children in front. A control whose index
    // is below the overlay's is therefore covered by it.
    const auto overlay = children.indexOf (&editor->aboutOverlay);
    EXPECT_EQ (children.indexOf (editor->resizeCorner.get()), overlay + 1);
    for (auto* control : { (juce::Component*)&editor->presetMenu, (juce::Component*)editor->speedSlider.get(), (juce::Component*)&editor->footswitch, (juce::Component*)editor->vintageButton.get(), (juce::Component*)&editor->logoMenu })
        EXPECT_LT (children.indexOf (control), overlay) << control->getName();
}

TEST_F (EditorConstruction, PaletteReachesTheControls)
{
    openEditor();

    EXPECT_EQ (editor->inputGainKnob->knobLookAndFeel.findColour (juce::Slider::backgroundColourId), juce::Colour (0xccaba69e));
    EXPECT_EQ (editor->lookAndFeel->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xd93f3f3fu);
    EXPECT_EQ (editor->lookAndFeel->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xfff0e9de));
    // The first two digits are the opacity: 0x80 makes the button text the half-transparent form
    // of the highlight colour 0xfff0e9de above.
    EXPECT_EQ (editor->hqButton->findColour (juce::TextButton::textColourOffId).getARGB(), 0x80f0e9deu);
    EXPECT_EQ (editor->presetMenu.findColour (juce::ComboBox::arrowColourId), juce::Colour (0xffececec));
    EXPECT_EQ (editor->logoMenu.findColour (juce::ComboBox::textColourId), juce::Colour (0xff3d4145));
    // Addresses are compared, so the editor must use the very object it owns and not an equal one.
    EXPECT_EQ (&editor->getLookAndFeel(), editor->lookAndFeel.get());
}

TEST_F (EditorConstruction, LogoMenuHoldsItsItemsAndSubMenus)
{
    openEditor();
    juce::StringArray entries;

    // The second argument makes the iterator enter submenus, so their items follow directly after
    // the entry that opens them.
    for (juce::PopupMenu::MenuItemIterator it (*editor->logoMenu.getRootMenu(), true); it.next();)
    {
        const auto& item = it.getItem();
        if (! item.isSeparator)
            entries.add (juce::String (item.itemID) + " " + item.text);
    }

    // The text fixes order, ids and wording together. Entries with id 0 only open a submenu and
    // cannot be chosen themselves.
    EXPECT_EQ (entries.joinIntoString ("|"),
               "1 Visit Halvane Website|2 Open Online Manual|0 Halvane Online|100 Halvane YouTube|101 Facebook Page|102 Facebook User Group|103 Halvane User Area|4 About|5 Settings|6 Follow host tempo|0 Size|203 Small|204 Default|205 Big");
}

TEST_F (EditorConstruction, FollowHostTempoIsATickedSwitchInTheLogoMenu)
{
    openEditor();
    // The callback is asserted first, since calling an empty std::function would throw and hide
    // the real cause.
    ASSERT_NE (editor->logoMenu.isItemTicked, nullptr);
    EXPECT_FALSE (processor->followHostTempo);

    // Choosing the same item twice must switch the setting on and then off again.
    for (const bool expected : { true, false })
    {
        editor->logoMenu.setSelectedId (VortiqAudioProcessorEditor::followHostTempoItem, juce::sendNotificationSync);
        settle (30);
        EXPECT_EQ (processor->followHostTempo, expected);
        EXPECT_EQ (editor->logoMenu.isItemTicked (VortiqAudioProcessorEditor::followHostTempoItem), expected);
        EXPECT_FALSE (editor->logoMenu.isItemTicked (VortiqAudioProcessorEditor::settingsItem));
        // The selection has to return to 0. A combo box reports only a changed id, so an item left
        // selected could not be chosen a second time in a row.
        EXPECT_EQ (editor->logoMenu.getSelectedId(), 0);
    }

    // A restored project shows its own choice.
    processor->followHostTempo = true;
    // The processor's flag was changed without the menu and no messages are pumped here, so the
    // tick must be read from the processor at the moment of asking.
    EXPECT_TRUE (editor->logoMenu.isItemTicked (VortiqAudioProcessorEditor::followHostTempoItem));
}

TEST_F (EditorConstruction, StandaloneAppHasNoHostTempoToFollow)
{
    // The processor picks up this type in its constructor, so it is set just before creation. It
    // is put back straight after, or processors created later would count as standalone too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    createProcessor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    openEditor();

    // Without this check the loop below could pass for the wrong reason, with a processor that
    // never became standalone.
    ASSERT_EQ (processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
    for (juce::PopupMenu::MenuItemIterator it (*editor->logoMenu.getRootMenu(), true); it.next();)
        EXPECT_NE (it.getItem().itemID, VortiqAudioProcessorEditor::followHostTempoItem);
}

TEST_F (EditorConstruction, LinksOpenOnlyWhenTheyAreWebLinks)
{
    struct Case
    {
        const char* link;
        bool opens;
    };

    // The scheme may be in capitals, but it has to be http or https and be followed by two
    // slashes. A refused link comes back as an empty string.
    for (const auto& c : { Case{ "https://halvane.example/x", true }, Case{ "http://halvane.example", true }, Case{ "HTTPS://halvane.example", true }, Case{ "file:///etc/passwd", false }, Case{ "javascript:alert(1)", false }, Case{ "/usr/bin/xterm", false }, Case{ "ftp://halvane.example", false }, Case{ "https:halvane.example", false }, Case{ "", false } })
        EXPECT_EQ (UrlRules::linkForBrowser (c.link).isNotEmpty(), c.opens) << c.link;

    createProcessor();
    ProductLinks links;
    // Only the website link is replaced by a file path; the others keep their defaults and show
    // that the refusal affects that single link.
    links.website = "file:///etc/passwd";
    editor = std::make_unique<VortiqAudioProcessorEditor> (*processor, std::make_unique<ScriptedDialogs> (script), links);

    editor->logoMenu.setSelectedId (VortiqAudioProcessorEditor::websiteItem, juce::sendNotificationSync);
    editor->logoMenu.setSelectedId (VortiqAudioProcessorEditor::manualItem, juce::sendNotificationSync);
    editor->logoMenu.setSelectedId (VortiqAudioProcessorEditor::userAreaItem, juce::sendNotificationSync);
    editor->moreButton->triggerClick();
    settle (30);

    // The website was chosen first and must leave no entry. The product page comes last, because
    // the button's click is only delivered while settle() runs.
    EXPECT_EQ (script.openedLinks.joinIntoString ("|"), links.manual + "|" + links.userArea + "|" + links.productPage);
}

TEST_F (EditorConstruction, AboutPanelOpensFromTheLogoMenuAndClosesWithItsButton)
{
    openEditor();
    editor->setSize (466, 360);

    editor->logoMenu.setSelectedId (VortiqAudioProcessorEditor::aboutItem, juce::sendNotificationSync);
    settle (30);
    EXPECT_TRUE (editor->aboutOverlay.isVisible());
    EXPECT_EQ (editor->logoMenu.getSelectedId(), 0);
    EXPECT_EQ (editor->aboutOverlay.getBounds(), editor->getLocalBounds());

    const auto& box = editor->aboutOverlay.aboutBox;
    // The lambda reads the current bounds on each call, so it serves again after the resize. One
    // pixel of play is needed for rounding: 466 - 285 leaves 181, which cannot be split evenly.
    const auto isCentredBox = [&]
    {
        return box.getWidth() == 285 && box.getHeight() == 340 && box.getBounds().getCentre().getDistanceFrom (editor->getLocalBounds().getCentre()) <= 1;
    };
    EXPECT_TRUE (isCentredBox()) << box.getBounds().toString();
    EXPECT_EQ (box.versionLabel.getText(), "v1.0\r\n(b0005.cebe1b6)");
    // Lines are checked one by one by position, so the blank line after the first sentence is part
    // of what is tested.
    const auto lines = juce::StringArray::fromLines (box.contentBox.getText());
    EXPECT_EQ (lines[0], "Analog modeled multi-stage phaser.");
    EXPECT_EQ (lines[1], "");
    EXPECT_TRUE (lines[2].startsWith ("Concept, DSP, Programming and GUI: "));
    EXPECT_TRUE (lines[4].startsWith ("Visit ") && lines[4].endsWith (" to review this product EULA and to get support."));
    EXPECT_TRUE (box.contentBox.getText().contains ("PT Sans") && box.contentBox.getText().contains ("Font Awesome")) << "the font licences are credited";
    EXPECT_TRUE (box.contentBox.isReadOnly());

    // The larger window must leave the box at 285 by 340 and only move it to the new centre.
    editor->setSize (1050, 810);
    EXPECT_TRUE (isCentredBox()) << box.getBounds().toString();

    editor->aboutOverlay.aboutBox.closeButton.triggerClick();
    settle (30);
    EXPECT_FALSE (editor->aboutOverlay.isVisible());
}

// The wordmark is parsed once per editor; drawing the kept drawable must give the pixels a
// fresh parse would.
TEST_F (EditorConstruction, KeptWordmarkPaintsLikeAFreshOne)
{
    openEditor();
    editor->setSize (1050, 810);

    juce::Image kept (juce::Image::ARGB, 1050, 810, true);
    {
        juce::Graphics g (kept);
        // paint() is called directly, so the picture holds the editor's own drawing without the
        // child controls on top.
        editor->paint (g);
    }

    juce::Image fresh (juce::Image::ARGB, 1050, 810, true);
    {
        juce::Graphics g (fresh);
        g.fillAll (juce::Colour (0xff171819));
        // The factor is 0.75: the bitmap is drawn at half its pixel size, then enlarged by the
        // window's scale of 1.5.
        g.drawImageTransformed (editor->backgroundImage, juce::AffineTransform::scale ((float)(1.5 * 0.5)));
        auto logo = halvane::EmbeddedArtwork::createLogoDrawable();
        logo->replaceColour (juce::Colours::black, juce::Colour (0xfff0e9de));
        // The order of arguments is the two rows of the matrix: the wordmark is scaled by 0.12 *
        // 1.5 = 0.18 and moved 15 pixels right and 15 down.
        logo->draw (g, 1.0f, juce::AffineTransform (0.12f * 1.5f, 0.0f, 10.0f * 1.5f, 0.0f, 0.12f * 1.5f, 10.0f * 1.5f));
    }

    // Only the top left 200 by 60 pixels are compared. ASSERT stops at the first difference
    // instead of reporting up to 12000 of them.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ (kept.getPixelAt (x, y), fresh.getPixelAt (x, y)) << x << ", " << y;
}

TEST_F (EditorConstruction, BitmapsAreDecodedOncePerProcess)
{
    openEditor();
    const auto first = editor->backgroundImage.getPixelData();
    closeEditor();
    settle (30);
    openEditor();
    // The pixel data's address is compared, not its content: a bitmap decoded again would look the
    // same but live elsewhere.
    EXPECT_EQ (editor->backgroundImage.getPixelData(), first);
    EXPECT_EQ (editor->pedalImage.getPixelData(), halvane::EmbeddedArtwork::pedal().getPixelData());
}
} // namespace editortest
