#include "HV_SettingsDocumentWindow.h"

namespace halvane
{
HV_SettingsDocumentWindow::HV_SettingsDocumentWindow() :
    // On the desktop only once opened: an X11 host without a window manager otherwise shows
    // the hidden window as a grey square over its own controls.
    juce::DocumentWindow ("Settings", juce::Colour (0xff808080), juce::DocumentWindow::closeButton, false)
{
    setUsingNativeTitleBar (true);
    setVisible (false);
}

void HV_SettingsDocumentWindow::closeButtonPressed()
{
    setVisible (false);
}

bool HV_SettingsDocumentWindow::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return juce::DocumentWindow::keyPressed (key);

    closeButtonPressed();
    return true;
}
} // namespace halvane
