#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace halvane
{
/** The native dialogs the plug-in's windows open, behind one interface: the product uses
    NativeDialogs, tests give scripted answers. Every call returns at once and answers through
    its callback on the message thread, so no modal loop runs inside a host. */
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;

    /** Lets the user pick a folder; the callback receives juce::File() when they cancel. */
    virtual void chooseFolder (const juce::String& title, const juce::File& startFolder, std::function<void (const juce::File&)> onChosen) = 0;

    /** An information box with a single "OK" button; onDismissed (which may be empty) runs
        once it is closed. */
    virtual void showMessage (const juce::String& title, const juce::String& message, std::function<void()> onDismissed) = 0;
};
} // namespace halvane
