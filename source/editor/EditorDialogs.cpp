#include "EditorDialogs.h"

namespace
{
template <typename Wanted>
Wanted* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* wanted = dynamic_cast<Wanted*> (child))
            return wanted;

        if (auto* deeper = findChild<Wanted> (*child))
            return deeper;
    }

    return nullptr;
}

// Where the system offers no save dialog, JUCE's own takes the keyboard focus for its window
// whenever the window is activated, so typing never reached the file name and a keyboard user
// could not save. The name is what a save asks for first: it gets the focus at once, before
// the window is active (keys typed meanwhile reach the modal dialog's focused field whichever
// window they arrive at), and keeps it when the window becomes active. Escape still cancels.
void focusFileNameOf (juce::Component* modal)
{
    auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (modal);
    auto* browser = dialog != nullptr ? findChild<juce::FileBrowserComponent> (*dialog) : nullptr;

    if (browser == nullptr)
        return;

    for (auto* child : browser->getChildren())
    {
        if (auto* fileName = dynamic_cast<juce::TextEditor*> (child); fileName != nullptr && ! fileName->isReadOnly())
        {
            dialog->setWantsKeyboardFocus (false);
            fileName->grabKeyboardFocus();
            // The field takes Escape for itself; it should still cancel, as on the dialog.
            fileName->onEscapeKey = [safeDialog = juce::Component::SafePointer<juce::FileChooserDialogBox> (dialog)]
            {
                if (safeDialog != nullptr)
                    safeDialog->exitModalState (0);
            };
            return;
        }
    }
}

class NativeEditorDialogs : public EditorDialogs
{
public:
    void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns, std::function<void (const juce::File&)> onChosen) override
    {
        chooser = std::make_unique<juce::FileChooser> (title, start, patterns, true);
        const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting;

        chooser->launchAsync (flags, [callback = std::move (onChosen)] (const juce::FileChooser& fc)
                              { callback (fc.getResult()); });
        focusFileNameOf (juce::Component::getCurrentlyModalComponent());
    }

    void chooseFolder (const juce::String& title, const juce::File& startFolder, std::function<void (const juce::File&)> onChosen) override
    {
        chooser = std::make_unique<juce::FileChooser> (title, startFolder, juce::String(), true);
        const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;

        // Cancelling gives an empty juce::File here too, so the callback has to check for it
        // before using the folder.
        chooser->launchAsync (flags, [callback = std::move (onChosen)] (const juce::FileChooser& fc)
                              { callback (fc.getResult()); });
    }

    void askOkCancel (const juce::String& title, const juce::String& message, std::function<void (bool)> onAnswer) override
    {
        // JUCE reports 1 for OK and 0 for Cancel. It also takes ownership of the callback object
        // and deletes it after use.
        juce::NativeMessageBox::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, message, nullptr, juce::ModalCallbackFunction::create ([callback = std::move (onAnswer)] (int result)
                                                                                                                                                       { callback (result == 1); }));
    }

    void showMessage (const juce::String& title, const juce::String& message) override
    {
        juce::NativeMessageBox::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    }

    void openInBrowser (const juce::URL& url) override
    {
        url.launchInDefaultBrowser();
    }

    void revealInFileBrowser (const juce::File& folder) override
    {
        folder.revealToUser();
    }

private:
    // The chooser must outlive its asynchronous dialog.
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace

std::unique_ptr<EditorDialogs> EditorDialogs::createNative()
{
    return std::make_unique<NativeEditorDialogs>();
}
