#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The settings window's desktop window: native title bar with only a close button, which
    hides it like Cancel does; Escape does the same. */
class HV_SettingsDocumentWindow : public juce::DocumentWindow
{
public:
    HV_SettingsDocumentWindow();

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_SettingsDocumentWindow)
};
} // namespace halvane
