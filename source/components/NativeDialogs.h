#pragma once

#include "DialogSeam.h"

namespace halvane
{
/** The system's own folder chooser and message box. */
class NativeDialogs : public DialogSeam
{
public:
    void chooseFolder (const juce::String& title, const juce::File& startFolder, std::function<void (const juce::File&)> onChosen) override;
    void showMessage (const juce::String& title, const juce::String& message, std::function<void()> onDismissed) override;

private:
    // An asynchronous chooser lives until it has answered.
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace halvane
