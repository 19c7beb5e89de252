#include "HV_SettingsDocumentWindow.h"

namespace halvane
{
HV_SettingsDocumentWindow::HV_SettingsDocumentWindow() :
    juce::DocumentWindow ("Settings", juce::Colour (0xff808080), juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
    setVisible (false);
}

void HV_SettingsDocumentWindow::closeButtonPressed()
{
    setVisible (false);
}
} // namespace halvane
