#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace halvane
{
/** The native dialogs the plug-in's windows share, behind one interface: the product uses the
    system's own, tests give scripted answers. Every call returns at once and answers through
    its callback on the message thread, so no modal loop runs inside a host. The editor's
    dialogs (source/editor/EditorDialogs.h) extend it. */
class DialogSeam
{
public:
    virtual ~DialogSeam() = default;

    /** Lets the user pick a folder; the callback receives juce::File() when they cancel. */
    virtual void chooseFolder (const juce::String& title, const juce::File& startFolder, std::function<void (const juce::File&)> onChosen) = 0;

    /** A message the user only acknowledges, with a single "OK" button. */
    virtual void showMessage (const juce::String& title, const juce::String& message) = 0;
};
} // namespace halvane
