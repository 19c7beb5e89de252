/*
 * Shows the settings panel in a single window that is reused, and centred on the owning editor, at
 * each opening.
 */
#include "HV_SettingsWindow.h"

namespace halvane
{
HV_SettingsWindow::HV_SettingsWindow (juce::Component& ownerEditor, PluginSettings& settingsToEdit, DialogSeam& dialogs) :
    owner (&ownerEditor),
    settings (&settingsToEdit),
    panel (settingsToEdit, dialogs)
{
}

HV_SettingsWindow::~HV_SettingsWindow()
{
    // The window only borrows the panel, so it lets go before either member is destroyed.
    documentWindow.clearContentComponent();
}

void HV_SettingsWindow::open()
{
    if (! documentWindow.isOnDesktop())
        documentWindow.addToDesktop();
    documentWindow.setAlwaysOnTop (true);
    documentWindow.setContentNonOwned (&panel, true);
    documentWindow.centreAroundComponent (owner, panel.getWidth(), panel.getHeight());
    documentWindow.setVisible (true);
}
} // namespace halvane
