/*
 * Answers the editor's requests with JUCE's native choosers and message boxes without blocking:
 * the questions return at once and deliver their result later through the callback they were
 * given. Both choosers share one member, so at most one of them exists at a time. The class is
 * hidden in this unit and reached through createNative.
 */
#include "EditorDialogs.h"

namespace
{
class NativeEditorDialogs : public EditorDialogs
{
public:
    void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns, std::function<void (const juce::File&)> onChosen) override
    {
        // Replacing the member destroys an earlier chooser, whose callback then no longer arrives.
        chooser = std::make_unique<juce::FileChooser> (title, start, patterns, true);
        const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting;

        // The callback moves into the lambda because the parameter is gone by the time the dialog
        // closes.
        chooser->launchAsync (flags, [callback = std::move (onChosen)] (const juce::FileChooser& fc)
                              { callback (fc.getResult()); });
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
