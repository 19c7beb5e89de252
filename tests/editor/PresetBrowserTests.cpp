/*
 * Exercises preset browsing, saving, deleting, reloading and randomising against real files in a
 * temporary presets tree. Presets are identified by a position shared by the menu's name and path
 * lists, and each file holds its own Speed value, so a test can tell from the sound which file was
 * loaded. Button clicks and menu changes are delivered asynchronously, so each action is followed
 * by settle before the checks. What must outlast an editor, such as the preset's name, index and
 * modified flag, is read from the processor.
 */
#include "EditorTestSupport.h"

namespace editortest
{
namespace
{
// Flattens a menu into lines of text, going into submenus with two more spaces of indent per
// level. A folder becomes its name in brackets, a preset its id and name, and a ticked item ends
// in an asterisk, as in "  1 00 - INIT *".
juce::StringArray menuEntries (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            entries.add (indent + "--");
        else if (item.subMenu != nullptr)
        {
            entries.add (indent + "[" + item.text + "]");
            entries.addArray (menuEntries (*item.subMenu, indent + "  "));
        }
        else
            entries.add (indent + juce::String (item.itemID) + " " + item.text + (item.isTicked ? " *" : ""));
    }

    return entries;
}
} // namespace

/** A presets tree of banks, in an order where natural and plain sorting differ, with the
    start-up preset in the first bank and one preset outside any bank. */
class PresetBrowser : public EditorTest
{
protected:
    // The base constructor has already made the presets folder. The tree is written here, before
    // any processor or editor exists, so the first scan finds it.
    PresetBrowser()
    {
        writePreset (presets().getChildFile ("Bank 1/00 - INIT.hvp"), 0.5f);
        writePreset (presets().getChildFile ("Bank 2/Beta.hvp"), 0.2f);
        writePreset (presets().getChildFile ("Bank 2/Alpha.hvp"), 0.1f);
        writePreset (presets().getChildFile ("Bank 10/Gamma.hvp"), 0.3f);
        // A file that is no preset, and below it a folder with none, must not add names to the
        // list.
        presets().getChildFile ("Bank 10/readme.txt").replaceWithText ("not a preset");
        presets().getChildFile ("Empty").createDirectory();
        writePreset (presets().getChildFile ("Zeta.hvp"), 0.9f);
    }

    // Imitates a choice in the menu. The position counts from 0 in presetNames, so 3 is Gamma,
    // although its popup id is 4. The index is set before the text, since the notification is
    // handled later, during settle, and has to find both in place.
    void choose (int position)
    {
        editor->presetMenu.currentIndex = position;
        editor->presetMenu.setText (editor->presetMenu.presetNames[position], juce::sendNotificationAsync);
        settle();
    }

    // This is the parameter's normalised value from 0 to 1. The Speed numbers in the test files
    // come back unchanged on this scale.
    float speed() const
    {
        return processor->speedParam->getValue();
    }
};

TEST_F (PresetBrowser, ListsMirrorTheTreeInNaturalOrderDepthFirst)
{
    openEditor();
    auto& menu = editor->presetMenu;

    // Plain text sorting would put "Bank 10" before "Bank 2", and so Gamma before Alpha. Presets
    // outside a bank follow the folders.
    EXPECT_EQ (menu.presetNames, juce::StringArray ({ "00 - INIT", "Alpha", "Beta", "Gamma", "Zeta" }));
    EXPECT_EQ (menu.presetPaths[3], presets().getChildFile ("Bank 10/Gamma.hvp").getFullPathName());

    juce::PopupMenu popup;
    // Numbering carries on from this counter, so it is cleared to make ids start at 1. Folders use
    // up no id, but an empty one still gets its submenu.
    menu.itemCounter = 0;
    menu.addPresetsFromFolder (popup, menu.presetsFolder);
    EXPECT_EQ (menuEntries (popup).joinIntoString ("|"), "[Bank 1]|  1 00 - INIT *|[Bank 2]|  2 Alpha|  3 Beta|[Bank 10]|  4 Gamma|[Empty]|5 Zeta");
}

TEST_F (PresetBrowser, PopupOffersTheFolderAndChoosingAPresetLoadsIt)
{
    openEditor();
    juce::Component window;
    window.setSize (800, 600);
    window.addAndMakeVisible (*editor);
    window.addToDesktop (0);
    window.setVisible (true);

    // The keyboard walks the shown menu as a user would: up from the top reaches the last
    // item, "Open presets folder".
    editor->presetMenu.showPopup();
    // The popup appears asynchronously, so the message loop has to run until it is modal. Index 0
    // is then the frontmost modal component.
    guitest::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; });
    auto* menuWindow = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menuWindow, nullptr);
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle (50);
    ASSERT_EQ (script.revealedFolders.size(), 1);
    EXPECT_EQ (script.revealedFolders[0], presets());
    EXPECT_EQ (shownPresetText(), "00 - INIT") << "the folder item selects no preset";

    choose (3);
    EXPECT_EQ (shownPresetText(), "Gamma");
    EXPECT_FLOAT_EQ (speed(), 0.3f);
    EXPECT_EQ (processor->presetIndex, 3.0f);
    EXPECT_EQ (processor->presetName, "Gamma");

    // The editor belongs to the fixture, so it is taken out of the local window before that window
    // goes.
    window.removeChildComponent (editor.get());
}

TEST_F (PresetBrowser, PreviousAndNextWrapAround)
{
    openEditor();
    struct Step
    {
        bool next;
        const char* shown;
        float speed;
    };

    // From position 0 the steps go back to 4, forward to 0, forward to 1 and back to 0, so both
    // ends of the list are crossed.
    for (const auto& step : { Step{ false, "Zeta", 0.9f }, Step{ true, "00 - INIT", 0.5f }, Step{ true, "Alpha", 0.1f }, Step{ false, "00 - INIT", 0.5f } })
    {
        (step.next ? editor->nextButton : editor->prevButton)->triggerClick();
        settle();
        EXPECT_EQ (shownPresetText(), step.shown);
        EXPECT_FLOAT_EQ (speed(), step.speed) << step.shown;
    }
}

TEST_F (PresetBrowser, SavingUnderANewNameSelectsItAtItsSortedPlace)
{
    openEditor();
    // The sound and both modified marks are changed first, so that the checks after saving prove
    // that the value was kept and the flag cleared.
    processor->speedParam->setValueNotifyingHost (0.77f);
    editor->presetMenu.setModified (true);
    processor->settings->presetModified = true;

    const auto target = presets().getChildFile ("Bank 2/Also.hvp");
    script.filesToSave.push_back (target);
    editor->saveButton->triggerClick();
    settle();

    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (editor->presetMenu.presetNames, juce::StringArray ({ "00 - INIT", "Alpha", "Also", "Beta", "Gamma", "Zeta" }));
    EXPECT_EQ (shownPresetText(), "Also");
    // "Also" sorts between Alpha and Beta, which makes it position 2 and moves Beta to 3.
    EXPECT_EQ (processor->presetIndex, 2.0f);
    EXPECT_FLOAT_EQ (speed(), 0.77f);
    EXPECT_FALSE (processor->settings->presetModified);
    // Despite its name, this setting holds the saved file itself, not its folder.
    EXPECT_EQ (processor->settings->userPresetsFolder, target);
}

TEST_F (PresetBrowser, SavingOutsideTheTreeLoadsNothingOverTheSound)
{
    openEditor();
    choose (1);
    processor->speedParam->setValueNotifyingHost (0.66f);

    // The file shares its name with a listed preset on purpose. Selecting by name alone would load
    // the listed Gamma and set the speed to 0.3, and falling back to the first preset would set it
    // to 0.5.
    const auto outside = root.root.getChildFile ("Elsewhere/Gamma.hvp");
    outside.getParentDirectory().createDirectory();
    script.filesToSave.push_back (outside);
    editor->saveButton->triggerClick();
    settle();

    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_FLOAT_EQ (speed(), 0.66f) << "neither the listed Gamma nor the first preset may be loaded";
    EXPECT_EQ (shownPresetText(), "Gamma");
    EXPECT_EQ (processor->presetName, "Gamma");

    juce::PopupMenu popup;
    editor->presetMenu.itemCounter = 0;
    editor->presetMenu.addPresetsFromFolder (popup, editor->presetMenu.presetsFolder);
    EXPECT_FALSE (menuEntries (popup).joinIntoString ("|").contains ("*")) << "nothing is ticked";
}

TEST_F (PresetBrowser, CancelledOrFailedSaveChangesNothing)
{
    openEditor();
    // No file is queued, so this save is cancelled.
    editor->saveButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "00 - INIT");

    // A folder is given as the target, so writing fails. The one message expected at the end
    // covers both attempts, which means the cancelled save stays silent.
    script.filesToSave.push_back (presets().getChildFile ("Bank 2"));
    editor->saveButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "00 - INIT");
    EXPECT_EQ (processor->presetName, "00 - INIT");
    EXPECT_TRUE (presets().getChildFile ("Bank 2").isDirectory());
    EXPECT_EQ (script.messages.size(), 1);
}

TEST_F (PresetBrowser, DeleteAsksFirstThenSelectsThePreviousPreset)
{
    openEditor();
    choose (2);
    const auto beta = presets().getChildFile ("Bank 2/Beta.hvp");

    script.okCancelAnswers.push_back (false);
    editor->delButton->triggerClick();
    settle();
    EXPECT_TRUE (beta.existsAsFile());
    EXPECT_EQ (script.questions[0], "Delete preset: Do you want to permanently delete Beta?");

    // The earlier refusal has been used up, so this second click is the one that deletes. Beta was
    // at position 2, and the selection moves to Alpha at 1.
    script.okCancelAnswers.push_back (true);
    editor->delButton->triggerClick();
    settle();
    EXPECT_FALSE (beta.exists());
    EXPECT_EQ (editor->presetMenu.presetNames, juce::StringArray ({ "00 - INIT", "Alpha", "Gamma", "Zeta" }));
    EXPECT_EQ (shownPresetText(), "Alpha");
    EXPECT_FLOAT_EQ (speed(), 0.1f);
}

TEST_F (PresetBrowser, DeletingTheFirstPresetWrapsToTheLast)
{
    openEditor();
    // A fresh editor has position 0 selected, so the step back after deleting has to wrap to the
    // end of the shortened list.
    script.okCancelAnswers.push_back (true);
    editor->delButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "Zeta");
    EXPECT_FLOAT_EQ (speed(), 0.9f);
}

TEST_F (PresetBrowser, DeleteNeverRemovesAFolderOrAnythingOutsideTheTree)
{
    const auto outside = root.root.getChildFile ("Elsewhere/Keep.hvp");
    writePreset (outside, 0.4f);
    const auto folderNamedLikeAPreset = presets().getChildFile ("Bank 2/Folder.hvp");

    openEditor();
    // Created after the editor's first scan, so it is not in the list that the loop below edits by
    // hand.
    folderNamedLikeAPreset.createDirectory();

    struct Case
    {
        juce::String path;
        juce::File mustSurvive;
    };

    for (const auto& c : { Case{ outside.getFullPathName(), outside }, Case{ folderNamedLikeAPreset.getFullPathName(), folderNamedLikeAPreset }, Case{ presets().getFullPathName(), presets() } })
    {
        // Puts the path straight into the list in place of Alpha's, getting past the scan that
        // would not have offered it.
        editor->presetMenu.presetPaths.set (1, c.path);
        editor->presetMenu.currentIndex = 1;
        // Consent is ready, so if the path survives, it is because the editor refused and not
        // because the user did.
        script.okCancelAnswers.push_back (true);
        editor->delButton->triggerClick();
        settle (30);
        EXPECT_TRUE (c.mustSurvive.exists()) << c.path;
        // The answer should still be unused. Clearing it keeps it from piling up for the next
        // case.
        script.okCancelAnswers.clear();
    }

    EXPECT_TRUE (script.questions.isEmpty()) << "nothing deletable, nothing asked";
}

TEST_F (PresetBrowser, ScanForgetsPresetsThatAreGone)
{
    openEditor();
    presets().getChildFile ("Bank 2").deleteRecursively();
    // Names and paths are matched by position, so both lists must shrink together, here from five
    // entries to three.
    editor->presetMenu.refreshPresetList (editor->presetMenu.presetsFolder);
    EXPECT_EQ (editor->presetMenu.presetNames, juce::StringArray ({ "00 - INIT", "Gamma", "Zeta" }));
    EXPECT_EQ (editor->presetMenu.presetPaths.size(), 3);
}

TEST_F (PresetBrowser, ReloadAsksThenRestoresTheFile)
{
    openEditor();
    choose (4);
    processor->speedParam->setValueNotifyingHost (0.01f);
    editor->randButton->triggerClick();
    settle();
    // Randomising adds the asterisk. The rest of the test needs the mark, so it stops if it is
    // absent.
    ASSERT_EQ (shownPresetText(), "Zeta*");

    script.okCancelAnswers.push_back (false);
    editor->resetButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "Zeta*");

    script.okCancelAnswers.push_back (true);
    editor->resetButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "Zeta");
    EXPECT_FLOAT_EQ (speed(), 0.9f);
    EXPECT_FALSE (processor->settings->presetModified);
    EXPECT_EQ (script.questions.size(), 2);
}

TEST_F (PresetBrowser, RandomiseSparesHqAndLockedParametersAndMarksThePreset)
{
    createProcessor();
    processor->parameterLocks[(size_t)processor->mixParam->getParameterIndex()] = 1;
    processor->hqParam->setValueNotifyingHost (1.0f);
    processor->mixParam->setValueNotifyingHost (0.25f);
    openEditor();

    // With a known seed, a second generator can repeat the editor's draws and predict each value.
    editor->random.setSeed (1234);
    editor->randButton->triggerClick();
    settle();

    juce::Random expected (1234);
    for (auto* parameter : processor->getParameters())
    {
        // A number is drawn for spared parameters too, before the branch. The editor must do the
        // same: skipping a draw for a locked parameter would shift the sequence, and the
        // parameters after it would get other values.
        const auto v = expected.nextFloat();

        if (parameter == processor->hqParam)
            EXPECT_EQ (parameter->getValue(), 1.0f);
        else if (parameter == processor->mixParam)
            EXPECT_EQ (parameter->getValue(), 0.25f);
        else
            EXPECT_EQ (parameter->getValue(), v) << parameter->getName (20);
    }

    EXPECT_EQ (shownPresetText(), "00 - INIT*");
    EXPECT_TRUE (processor->settings->presetModified);
}

TEST_F (PresetBrowser, ModifiedMarkSurvivesReopeningUntilAPresetLoads)
{
    openEditor();
    choose (2);
    editor->randButton->triggerClick();
    settle();
    closeEditor();

    // The same processor is kept, so the mark and position have to come from what it stored, not
    // from the closed editor.
    openEditor();
    EXPECT_EQ (shownPresetText(), "Beta*");
    EXPECT_EQ (editor->presetMenu.currentIndex, 2);

    choose (3);
    EXPECT_EQ (shownPresetText(), "Gamma");
    closeEditor();
    openEditor();
    EXPECT_EQ (shownPresetText(), "Gamma");
}

TEST_F (PresetBrowser, FreshInstanceSelectsTheStartupPresetWithoutLoadingAgain)
{
    createProcessor();
    // The start-up preset holds 0.5, so a speed still at 0.42 after opening shows that the file
    // was selected but not loaded again.
    processor->speedParam->setValueNotifyingHost (0.42f);
    openEditor();
    EXPECT_EQ (shownPresetText(), "00 - INIT");
    EXPECT_EQ (editor->presetMenu.currentIndex, 0);
    EXPECT_EQ (processor->presetIndex, 0.0f);
    EXPECT_FLOAT_EQ (speed(), 0.42f);
}

// Uses the plain fixture, whose presets folder starts without "00 - INIT".
TEST_F (EditorTest, FreshInstanceWithoutStartupPresetShowsDefaultWithNothingTicked)
{
    writePreset (presets().getChildFile ("First.hvp"), 0.1f);
    writePreset (presets().getChildFile ("Second.hvp"), 0.2f);
    openEditor();

    EXPECT_EQ (shownPresetText(), "");
    EXPECT_EQ (editor->presetMenu.getTextWhenNothingSelected(), "Default");
    EXPECT_EQ (editor->presetMenu.currentIndex, -1);
    EXPECT_FLOAT_EQ (processor->speedParam->getValue(), processor->speedParam->getDefaultValue());

    // Position -1 means that nothing is selected, so one step forward lands on 0, the first
    // preset.
    editor->nextButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "First");
}
} // namespace editortest
