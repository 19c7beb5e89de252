/*
 * Shows the settings panel and moves values between its widgets and a PluginSettings record that
 * it points to but does not own. The constructor copies the record into the rows and toggles;
 * nothing here refreshes them afterwards. Edits then live in the widgets alone until Save copies
 * them into the record and asks it to write itself. A failed write restores the record and leaves
 * the panel open, while a successful save and Cancel both hide the parent component.
 */
#include "SettingsGUI.h"

namespace halvane
{
namespace
{
void setUpLabel (juce::Label& label, const juce::String& text, const juce::Font& font)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
}

// The toggles get no listener here: a click only flips the widget, and save() reads the state when
// it needs it.
void setUpToggle (juce::ToggleButton& toggle, bool state)
{
    toggle.setClickingTogglesState (true);
    toggle.setToggleState (state, juce::dontSendNotification);
}
} // namespace

// The rows take dialogsToUse, not the dialogs member: that reference is declared after them, so it
// is not yet bound when they are built. The record and the dialogs must both outlive this panel.
SettingsGUI::SettingsGUI (PluginSettings& settingsToEdit, DialogSeam& dialogsToUse) :
    settings (&settingsToEdit),
    settingsRow ("Settings:", settingsToEdit.settingsPath, dialogsToUse),
    presetsRow ("Presets:", settingsToEdit.presetsPath, dialogsToUse),
    samplesRow ("Samples:", settingsToEdit.samplesPath, dialogsToUse),
    irRow ("IR:", settingsToEdit.irFilesPath, dialogsToUse),
    saveButton ("saveButton"),
    cancelButton ("cancelButton"),
    dialogs (dialogsToUse)
{
    // The window keeps the framework's plain look rather than the editor's.
    setLookAndFeel (nullptr);

    setUpLabel (titleLabel, "PATHS", juce::Font (12.0f, juce::Font::bold));
    noteLabel.setName ("noteLabel");
    setUpLabel (noteLabel, "(Please restart the plugin after saving)", juce::Font (10.0f, juce::Font::italic));

    saveButton.setButtonText ("Save");
    cancelButton.setButtonText ("Cancel");
    saveButton.addListener (this);
    cancelButton.addListener (this);

    setUpToggle (disableNewsfeedToggle, settingsToEdit.newsfeedDisabled);
    setUpToggle (legacyParametersToggle, settingsToEdit.usingLegacyParameters);

    for (auto* child : std::initializer_list<juce::Component*>{ &titleLabel, &noteLabel, &settingsRow, &presetsRow, &samplesRow, &irRow, &saveButton, &cancelButton, &disableNewsfeedToggle, &legacyParametersToggle })
        addAndMakeVisible (child);

    // Comes last because it calls resized(), which places the children. The width matches the 400
    // pixels each row gives itself.
    setSize (400, 300);
}

SettingsGUI::~SettingsGUI()
{
    saveButton.removeListener (this);
    cancelButton.removeListener (this);
}

void SettingsGUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff393a3c));
}

void SettingsGUI::resized()
{
    titleLabel.setBounds (0, 10, getWidth(), 15);
    noteLabel.setBounds (0, 25, getWidth(), 15);

    // Only the position is set, since each row fixed its own size of 400 by 30 when built. The
    // tops are 50, 80, 110 and 140, so the last row ends at 170, above the first toggle at 190.
    int y = 50;
    for (auto* row : { &settingsRow, &presetsRow, &samplesRow, &irRow })
    {
        row->setTopLeftPosition (0, y);
        y += 30;
    }

    legacyParametersToggle.setBounds (10, 190, 200, 20);
    disableNewsfeedToggle.setBounds (10, 220, 200, 20);
    saveButton.setBounds (110, 260, 80, 24);
    cancelButton.setBounds (saveButton.getX() + 90, 260, 80, 24);
}

void SettingsGUI::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        save();
    else if (button == &cancelButton)
        hideWindow();
}

void SettingsGUI::save()
{
    // saveSettings() takes no arguments, so the record must hold the new values before the write.
    // This copy lets a failure undo all the fields at once.
    const auto previous = *settings;

    settings->settingsPath = settingsRow.path;
    settings->presetsPath = presetsRow.path;
    settings->samplesPath = samplesRow.path;
    settings->irFilesPath = irRow.path;
    settings->newsfeedDisabled = disableNewsfeedToggle.getToggleState();
    settings->usingLegacyParameters = legacyParametersToggle.getToggleState();

    // Telling the user to restart for settings that were never written would be a lie; the
    // record goes back to what is on disk and the window stays open for another try.
    if (! settings->saveSettings())
    {
        *settings = previous;
        // The path comes from the row because the record has already gone back to its previous
        // one, which is not the path just tried.
        dialogs.showMessage ("Vortiq", "The settings could not be written to \"" + settingsRow.path + "\".\nNothing was saved.");
        return;
    }

    hideWindow();
    dialogs.showMessage ("Vortiq", "Please, restart your DAW to apply the new saved settings.");
}

void SettingsGUI::hideWindow()
{
    // Without a parent there is nothing to hide, and the call does nothing.
    if (auto* window = getParentComponent())
        window->setVisible (false);
}
} // namespace halvane
