/*
 * Opens the system's folder chooser and message box without blocking, and hands each answer to a
 * callback.
 */
#include "NativeDialogs.h"

namespace halvane
{
void NativeDialogs::chooseFolder (const juce::String& title, const juce::File& startFolder, std::function<void (const juce::File&)> onChosen)
{
    // A second call destroys a chooser that is still open.
    chooser = std::make_unique<juce::FileChooser> (title, startFolder, juce::String(), true);
    // onChosen must not be empty. After a cancel it receives an empty juce::File, so it has to
    // check what it gets.
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [onChosen = std::move (onChosen)] (const juce::FileChooser& finished)
                          { onChosen (finished.getResult()); });
}

void NativeDialogs::showMessage (const juce::String& title, const juce::String& message, std::function<void()> onDismissed)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::InfoIcon)
                             .withTitle (title)
                             .withMessage (message)
                             .withButton ("OK");

    // The lambda holds onDismissed but not this, so the box does not need this object to stay
    // alive.
    juce::NativeMessageBox::showAsync (options, [onDismissed = std::move (onDismissed)] (int)
                                       {
                                           if (onDismissed != nullptr)
                                               onDismissed(); });
}
} // namespace halvane
