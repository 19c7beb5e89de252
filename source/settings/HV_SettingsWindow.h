#pragma once

#include "HV_SettingsDocumentWindow.h"
#include "SettingsGUI.h"

namespace halvane
{
/** The settings window the editor owns: built once with the editor, then only shown and
    hidden. Saved values take effect when the plug-in is next loaded. */
class HV_SettingsWindow : public juce::Component
{
public:
    HV_SettingsWindow (juce::Component& ownerEditor, PluginSettings& settingsToEdit, DialogSeam& dialogs);
    ~HV_SettingsWindow() override;

    /** Shows the window on top, centred on the editor. */
    void open();

    juce::Component* owner;
    PluginSettings* settings;
    HV_SettingsDocumentWindow documentWindow;
    SettingsGUI panel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_SettingsWindow)
};
} // namespace halvane
