/*
 * Drives the real editor with no person at the mouse: dialogs are answered from queues in a
 * script, and mouse input goes in through the window's peer. A test fills the queues, triggers a
 * control and then calls settle, so that asynchronous work has run before it checks the outcome.
 * The dialog object holds a reference to the fixture's script, so questions, messages and opened
 * links can still be read after the editor closes.
 */
#include "EditorTestSupport.h"

namespace editortest
{
void ScriptedDialogs::chooseFileToSave (const juce::String&, const juce::File& start, const juce::String&, std::function<void (const juce::File&)> onChosen)
{
    script.lastSaveStart = start;
    auto answer = juce::File();

    // Answers are used once, in order. An empty queue yields a default File, which plays the part
    // of a cancelled dialog.
    if (! script.filesToSave.empty())
    {
        answer = script.filesToSave.front();
        script.filesToSave.pop_front();
    }

    onChosen (answer);
}

void ScriptedDialogs::chooseFolder (const juce::String&, const juce::File&, std::function<void (const juce::File&)> onChosen)
{
    auto answer = juce::File();

    if (! script.foldersToChoose.empty())
    {
        answer = script.foldersToChoose.front();
        script.foldersToChoose.pop_front();
    }

    onChosen (answer);
}

void ScriptedDialogs::askOkCancel (const juce::String& title, const juce::String& message, std::function<void (bool)> onAnswer)
{
    script.questions.add (title + ": " + message);
    // With nothing queued the question is declined, so a test must queue true to let a deletion or
    // reload go ahead.
    auto answer = false;

    if (! script.okCancelAnswers.empty())
    {
        answer = script.okCancelAnswers.front();
        script.okCancelAnswers.pop_front();
    }

    onAnswer (answer);
}

void ScriptedDialogs::showMessage (const juce::String& title, const juce::String& message)
{
    script.messages.add (title + ": " + message);
}

void ScriptedDialogs::openInBrowser (const juce::URL& url)
{
    script.openedLinks.add (url.toString (true));
}

void ScriptedDialogs::revealInFileBrowser (const juce::File& folder)
{
    script.revealedFolders.add (folder);
}

void writePreset (const juce::File& file, float speed)
{
    // Writing the text does not create missing folders, so a preset in a new bank needs its folder
    // first.
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Vortiq_Preset presetName=\"" + file.getFileNameWithoutExtension() + "\" Speed=\"" + juce::String (speed) + "\"/>\r\n");
}

OnScreen::OnScreen (juce::Component& c) :
    component (c)
{
    component.setTopLeftPosition (40, 40);
    component.addToDesktop (0);
    component.setVisible (true);
}

OnScreen::~OnScreen()
{
    component.removeFromDesktop();
}

void drag (juce::Component& window, juce::Component& control, juce::Point<float> offset, const std::function<void()>& whileHeld)
{
    auto* peer = window.getPeer();
    // The peer takes positions relative to the window, so the control's centre is converted.
    const auto start = window.getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();
    auto time = juce::Time::currentTimeMillis();
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto send = [&] (juce::Point<float> p, juce::ModifierKeys mods)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
    };

    send (start, {});
    // Code that asks for the current modifiers during the drag must see the button held too, not
    // just the event's own modifiers.
    juce::ModifierKeys::currentModifiers = left;
    send (start, left);

    // Positions are measured from the fixed start: an offset of 200 passes through 40, 80, 120,
    // 160 and 200.
    for (int step = 1; step <= 5; ++step)
        send (start + offset * ((float)step / 5.0f), left);

    if (whileHeld)
        whileHeld();

    juce::ModifierKeys::currentModifiers = {};
    send (start + offset, {});
}

EditorTest::EditorTest()
{
    presets().createDirectory();
}

EditorTest::~EditorTest()
{
    // The editor works on the processor, so it has to go first.
    closeEditor();
    processor.reset();
}

void EditorTest::createProcessor()
{
    processor = std::make_unique<VortiqAudioProcessor>();
}

void EditorTest::openEditor()
{
    if (processor == nullptr)
        createProcessor();

    // Built directly rather than through the processor, so that the scripted dialogs can be passed
    // in.
    editor = std::make_unique<VortiqAudioProcessorEditor> (*processor, std::make_unique<ScriptedDialogs> (script));
    settle();
}

// As a host does: an editor the processor made is handed back before it goes.
void EditorTest::closeEditor()
{
    if (editor != nullptr && processor != nullptr && processor->getActiveEditor() == editor.get())
        processor->editorBeingDeleted (editor.get());
    editor.reset();
}

void EditorTest::settle (int milliseconds)
{
    guitest::pumpMessages (milliseconds);
}

juce::String EditorTest::shownPresetText() const
{
    return editor->presetMenu.getText();
}
} // namespace editortest
