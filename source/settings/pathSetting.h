#pragma once

#include "components/DialogSeam.h"

namespace halvane
{
/** One folder row of the settings window: caption, the path as text and a browse button.
    A chosen folder replaces the row's path only when it exists and can be written. */
class pathSetting : public juce::Component,
                    public juce::Button::Listener
{
public:
    pathSetting (const juce::String& captionText, const juce::String& initialPath, DialogSeam& dialogsToUse);
    ~pathSetting() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Takes the folder the chooser returned; juce::File() means the user cancelled. */
    void folderChosen (const juce::File& folder);

    /** Why a folder cannot hold the plug-in's files, or empty when it can. */
    static juce::String problemWith (const juce::File& folder);

    juce::String path;
    juce::Label caption;
    juce::TextEditor pathEditor;
    juce::TextButton browseButton{ "..." };

private:
    DialogSeam& dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (pathSetting)
};
} // namespace halvane
