#pragma once

#include "MessagePump.h"
#include "TemporaryRootFolder.h"
#include "editor/VortiqAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <deque>

namespace editortest
{
/** The answers a test gives to the editor's dialogs, and what the editor asked and opened. */
struct DialogScript
{
    std::deque<juce::File> filesToSave;
    std::deque<juce::File> foldersToChoose;
    std::deque<bool> okCancelAnswers;

    juce::StringArray questions;
    juce::StringArray messages;
    juce::File lastSaveStart;
    juce::StringArray openedLinks;
    juce::Array<juce::File> revealedFolders;
};

/** Answers the editor's dialogs from a script, at once, as a user who clicks immediately. */
class ScriptedDialogs : public EditorDialogs
{
public:
    explicit ScriptedDialogs (DialogScript& s) :
        script (s)
    {
    }

    void chooseFileToSave (const juce::String&, const juce::File& start, const juce::String&, std::function<void (const juce::File&)> onChosen) override;
    void chooseFolder (const juce::String&, const juce::File&, std::function<void (const juce::File&)> onChosen) override;
    void askOkCancel (const juce::String& title, const juce::String& message, std::function<void (bool)> onAnswer) override;
    void showMessage (const juce::String& title, const juce::String& message) override;
    void openInBrowser (const juce::URL&) override;
    void revealInFileBrowser (const juce::File&) override;

private:
    DialogScript& script;
};

/** Writes a preset file holding a name and one Speed value; every other parameter takes its
    default when the file loads. */
void writePreset (const juce::File& file, float speed);

/** Puts a component on the desktop in a window of its own for the scope. */
struct OnScreen
{
    explicit OnScreen (juce::Component&);
    ~OnScreen();

    juce::Component& component;
};

/** Presses the left button on a control of an on-screen window, moves by the offset in five
    steps, runs whileHeld, and lets go: real mouse events through the window's peer. */
void drag (juce::Component& window, juce::Component& control, juce::Point<float> offset, const std::function<void()>& whileHeld = {});

/** A processor in a private root folder with its presets tree, and an editor on it whose
    dialogs follow a script. */
class EditorTest : public ::testing::Test
{
protected:
    EditorTest();
    ~EditorTest() override;

    juce::File presets() const
    {
        return root.presetsFolder();
    }
    void createProcessor();
    void openEditor();
    void closeEditor();

    /** Lets the editor's asynchronous notifications and its timer run, as the host's loop would. */
    void settle (int milliseconds = 120);

    juce::String shownPresetText() const;

    testing_support::ScopedRootFolder root;
    DialogScript script;
    std::unique_ptr<VortiqAudioProcessor> processor;
    std::unique_ptr<VortiqAudioProcessorEditor> editor;
};
} // namespace editortest
