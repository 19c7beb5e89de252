#pragma once

#include "pathSetting.h"
#include "processor/PluginSettings.h"

namespace halvane
{
/** The settings window's content: the four folder rows, the two options, Save and Cancel.
    The rows and options are filled from the settings record once; Save stores them. */
class SettingsGUI : public juce::Component,
                    public juce::Button::Listener
{
public:
    SettingsGUI (PluginSettings& settingsToEdit, DialogSeam& dialogsToUse);
    ~SettingsGUI() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    PluginSettings* settings;
    juce::Label titleLabel;
    juce::Label noteLabel;
    pathSetting settingsRow, presetsRow, samplesRow, irRow;
    juce::TextButton saveButton;
    juce::TextButton cancelButton;
    juce::ToggleButton disableNewsfeedToggle{ "Disable Newsfeed" };
    juce::ToggleButton legacyParametersToggle{ "Use Legacy Parameters" };

private:
    void save();
    void hideWindow();

    DialogSeam& dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGUI)
};
} // namespace halvane
