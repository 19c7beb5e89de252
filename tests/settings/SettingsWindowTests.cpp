/*
 * Drives the settings window through its own buttons, with scripted dialogs in place of real ones,
 * and checks what reaches the screen, the settings object and the settings file. A fixture builds
 * a temporary root folder, loads settings from it and opens a window. A test queues folder answers
 * first, then clicks, then compares three states that may differ: the panel's pending choices, the
 * settings in memory and the bytes on disk. Save is expected to bring the three together, while
 * cancelling or a failed save must leave the last two alone.
 */
#include "MessagePump.h"
#include "TemporaryRootFolder.h"
#include "settings/HV_SettingsWindow.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
/** Answers the folder chooser from a script and records every message shown. */
struct ScriptedDialogs : halvane::DialogSeam
{
    // Answers before returning, so the row has handled the choice by the time the browse click has
    // been delivered.
    void chooseFolder (const juce::String& title, const juce::File& startFolder, std::function<void (const juce::File&)> onChosen) override
    {
        chooserTitles.add (title);
        startFolders.add (startFolder);
        // An exhausted script answers with an empty File, the same value the tests use for a
        // cancelled chooser.
        const auto answer = folderAnswers.empty() ? juce::File() : folderAnswers.front();
        // Calling pop_front on an empty deque is undefined, hence the second check.
        if (! folderAnswers.empty())
            folderAnswers.pop_front();
        onChosen (answer);
    }

    void showMessage (const juce::String& title, const juce::String& message) override
    {
        // Title and text are joined with ": ", so expected messages must be written in that form.
        messages.add (title + ": " + message);
    }

    std::deque<juce::File> folderAnswers;
    juce::StringArray chooserTitles;
    juce::Array<juce::File> startFolders;
    juce::StringArray messages;
};

// A click the way a user makes it: the button's own click path, delivered by the message loop.
void click (juce::Button& button)
{
    // triggerClick only posts a message; without the pumping below, the caller's checks would run
    // before the button had reacted.
    button.triggerClick();
    guitest::pumpMessages (50);
}

// The title "Vortiq" and the message text, as showMessage joins them.
const juce::String restartMessage = "Vortiq: Please, restart your DAW to apply the new saved settings.";

struct WindowFixture
{
    WindowFixture()
    {
        // The folder exists before the settings are loaded, and the editor has its bounds before
        // the window opens and is placed over it.
        root.settingsFolder().createDirectory();
        settings.loadSettings();
        editor.setBounds (100, 100, 700, 540);
        window = std::make_unique<halvane::HV_SettingsWindow> (editor, settings, dialogs);
        window->open();
    }

    // A file that can't be read gives an empty block, so a before/after comparison also notices a
    // file with content appearing or vanishing.
    juce::MemoryBlock fileBytes() const
    {
        juce::MemoryBlock bytes;
        root.settingsFile().loadFileAsData (bytes);
        return bytes;
    }

    // Null when the file is missing or isn't valid XML, so check it before reading attributes.
    std::unique_ptr<juce::XmlElement> storedElement() const
    {
        return juce::parseXML (root.settingsFile());
    }

    juce::File folderInRoot (const juce::String& name) const
    {
        auto folder = root.root.getChildFile (name);
        folder.createDirectory();
        return folder;
    }

    // Declaration order matters: the root folder is set up before the settings are constructed,
    // and the window, built from the editor, settings and dialogs, comes last so that it is
    // destroyed while they still exist.
    testing_support::ScopedRootFolder root;
    PluginSettings settings{ "Vortiq", 3 };
    juce::Component editor;
    ScriptedDialogs dialogs;
    std::unique_ptr<halvane::HV_SettingsWindow> window;
};
} // namespace

TEST (SettingsWindow, OpensCentredOnTheEditorWithTheStoredValues)
{
    WindowFixture f;
    // The fixture's window is already open and was built with the old value. A second one is built
    // after the change, to show that construction alone shows nothing and that the stored value
    // reaches the toggle.
    f.settings.newsfeedDisabled = true;
    f.window = std::make_unique<halvane::HV_SettingsWindow> (f.editor, f.settings, f.dialogs);
    EXPECT_FALSE (f.window->documentWindow.isVisible());

    f.window->open();
    auto& panel = f.window->panel;
    EXPECT_TRUE (f.window->documentWindow.isVisible());
    EXPECT_TRUE (f.window->documentWindow.isAlwaysOnTop());
    EXPECT_EQ (f.window->documentWindow.getName(), "Settings");
    EXPECT_EQ (f.window->documentWindow.getContentComponent(), &panel);
    EXPECT_EQ (panel.getBounds().getWidth(), 400);
    EXPECT_EQ (panel.getBounds().getHeight(), 300);
    // The editor has no parent, so its bounds of 100, 100, 700, 540 put the expected centre at
    // 450, 370.
    EXPECT_EQ (f.window->documentWindow.getBounds().getCentre(), f.editor.getScreenBounds().getCentre());

    EXPECT_EQ (panel.presetsRow.pathEditor.getText(), f.settings.presetsPath);
    EXPECT_EQ (panel.irRow.path, f.settings.irFilesPath);
    EXPECT_TRUE (panel.disableNewsfeedToggle.getToggleState());
    EXPECT_FALSE (panel.legacyParametersToggle.getToggleState());

    // Bounds are relative to each child's own parent, so the browse button's are measured inside
    // its row, not the panel.
    const struct
    {
        juce::Component& child;
        juce::Rectangle<int> bounds;
    } layout[] = {
        { panel.titleLabel, { 0, 10, 400, 15 } },
        { panel.noteLabel, { 0, 25, 400, 15 } },
        { panel.settingsRow, { 0, 50, 400, 30 } },
        { panel.irRow, { 0, 140, 400, 30 } },
        { panel.legacyParametersToggle, { 10, 190, 200, 20 } },
        { panel.disableNewsfeedToggle, { 10, 220, 200, 20 } },
        { panel.saveButton, { 110, 260, 80, 24 } },
        { panel.cancelButton, { 200, 260, 80, 24 } },
        { panel.presetsRow.browseButton, { 336, 8, 31, 24 } },
    };
    for (const auto& l : layout)
        EXPECT_EQ (l.child.getBounds(), l.bounds) << l.child.getName();
}

TEST (SettingsWindow, SaveStoresTheChosenFolderAndOptions)
{
    WindowFixture f;
    auto& panel = f.window->panel;
    const auto chosen = f.folderInRoot ("My Presets");
    // Taken before any click, so that the later comparison covers both the folder choice and the
    // toggle.
    const auto before = f.fileBytes();

    f.dialogs.folderAnswers.push_back (chosen);
    click (panel.presetsRow.browseButton);
    EXPECT_EQ (f.dialogs.chooserTitles, juce::StringArray ("Select new path..."));
    EXPECT_EQ (f.dialogs.startFolders[0], juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    // The chosen File's path has no trailing slash; the row adds one, and the same form is
    // expected in the file.
    EXPECT_EQ (panel.presetsRow.path, chosen.getFullPathName() + "/");
    EXPECT_EQ (panel.presetsRow.pathEditor.getText(), chosen.getFullPathName() + "/");
    click (panel.disableNewsfeedToggle);

    // Nothing is stored before Save.
    EXPECT_EQ (f.fileBytes(), before);
    // The choice is held by the row alone until Save; the settings object still has its default.
    EXPECT_EQ (f.settings.presetsPath, f.settings.defaultPresetsFolder);

    click (panel.saveButton);
    const auto stored = f.storedElement();
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getStringAttribute ("presetsPath"), chosen.getFullPathName() + "/");
    // Options are compared as the text "1" and "0", so storing "true" would fail here. The samples
    // path, which nobody touched, must be written as well.
    EXPECT_EQ (stored->getStringAttribute ("newsfeedDisabled"), "1");
    EXPECT_EQ (stored->getStringAttribute ("usingLegacyParameters"), "0");
    EXPECT_EQ (stored->getStringAttribute ("samplesPath"), f.settings.defaultSamplesFolder);
    EXPECT_TRUE (f.settings.newsfeedDisabled);
    EXPECT_FALSE (f.window->documentWindow.isVisible());
    EXPECT_EQ (f.dialogs.messages, juce::StringArray (restartMessage));
}

TEST (SettingsWindow, SaveWithoutChangesStillRewritesTheFile)
{
    WindowFixture f;
    // With the file gone, its existence after the click can only come from this save.
    f.root.settingsFile().deleteFile();

    click (f.window->panel.saveButton);
    EXPECT_TRUE (f.root.settingsFile().existsAsFile());
    EXPECT_EQ (f.dialogs.messages, juce::StringArray (restartMessage));
}

TEST (SettingsWindow, CancelCloseAndEscapeStoreNothing)
{
    // Each way out gets a fresh fixture, so no choice or message carries over from the one before.
    for (const juce::String way : { "cancel", "close", "escape" })
    {
        WindowFixture f;
        auto& panel = f.window->panel;
        const auto chosen = f.folderInRoot ("Elsewhere");
        const auto before = f.fileBytes();

        f.dialogs.folderAnswers.push_back (chosen);
        click (panel.samplesRow.browseButton);
        click (panel.legacyParametersToggle);

        // Closing calls the window's handler directly, while Escape goes through the native peer,
        // which exists only while the window is on the desktop, and must be reported as handled.
        if (way == "close")
            f.window->documentWindow.closeButtonPressed();
        else if (way == "escape")
            EXPECT_TRUE (f.window->documentWindow.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)));
        else
            click (panel.cancelButton);

        EXPECT_FALSE (f.window->documentWindow.isVisible()) << way;
        EXPECT_EQ (f.fileBytes(), before) << way;
        EXPECT_EQ (f.settings.samplesPath, f.settings.defaultSamplesFolder) << way;
        EXPECT_FALSE (f.settings.usingLegacyParameters) << way;
        EXPECT_TRUE (f.dialogs.messages.isEmpty()) << way;

        // Reopened, the window still shows what the user chose but did not save.
        f.window->open();
        // The window was hidden, not destroyed, so the panel reference is still valid and its rows
        // keep the pending values although the settings hold the defaults.
        EXPECT_EQ (panel.samplesRow.pathEditor.getText(), chosen.getFullPathName() + "/") << way;
        EXPECT_TRUE (panel.legacyParametersToggle.getToggleState()) << way;
    }
}

TEST (SettingsWindow, AFolderThatCannotHoldFilesIsRefusedWithAMessage)
{
    WindowFixture f;
    auto& row = f.window->panel.settingsRow;
    const auto plainFile = f.root.root.getChildFile ("not-a-folder.txt");
    plainFile.replaceWithText ("x");

    const struct
    {
        const char* name;
        juce::File answer;
        const char* expectedMessage; // empty: no message
    } cases[] = {
        { "a folder that does not exist", f.root.root.getChildFile ("missing"), "does not exist" },
        { "a file instead of a folder", plainFile, "does not exist" },
        { "the chooser cancelled", juce::File(), "" },
    };

    // The cases share one window, which works because a refused answer must leave the row at the
    // stored path for the next case.
    for (const auto& c : cases)
    {
        // Cleared so that the count below is this case's alone.
        f.dialogs.messages.clear();
        f.dialogs.folderAnswers.push_back (c.answer);
        click (row.browseButton);

        EXPECT_EQ (row.path, f.settings.settingsPath) << c.name;
        EXPECT_EQ (row.pathEditor.getText(), f.settings.settingsPath) << c.name;
        if (juce::String (c.expectedMessage).isEmpty())
        {
            EXPECT_TRUE (f.dialogs.messages.isEmpty()) << c.name;
        }
        else
        {
            // A wrong count ends the whole test, skipping the remaining cases.
            ASSERT_EQ (f.dialogs.messages.size(), 1) << c.name;
            EXPECT_TRUE (f.dialogs.messages[0].contains (c.answer.getFullPathName())) << c.name;
            EXPECT_TRUE (f.dialogs.messages[0].contains (c.expectedMessage)) << c.name;
        }
    }
}

TEST (SettingsWindow, AFailedSaveSaysSoAndKeepsTheRecord)
{
    WindowFixture f;
    auto& panel = f.window->panel;
    const auto before = f.fileBytes();
    const auto chosen = f.folderInRoot ("Moved Settings");
    f.dialogs.folderAnswers.push_back (chosen);
    click (panel.settingsRow.browseButton);
    click (panel.disableNewsfeedToggle);

    // The folder disappears between choosing and saving.
    chosen.deleteRecursively();
    click (panel.saveButton);

    // Both the path and the toggle must be back at their old values in memory, not just the one
    // that caused the failure.
    EXPECT_EQ (f.settings.settingsPath, f.settings.defaultSettingsFolder);
    EXPECT_FALSE (f.settings.newsfeedDisabled);
    // Unlike a successful save, a failed one leaves the window open, and its single message
    // replaces the restart notice.
    EXPECT_TRUE (f.window->documentWindow.isVisible());
    ASSERT_EQ (f.dialogs.messages.size(), 1);
    EXPECT_TRUE (f.dialogs.messages[0].contains ("could not be written"));
    // The default folder's copy would send the next start to the missing folder.
    EXPECT_EQ (f.fileBytes(), before);
}
