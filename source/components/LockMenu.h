#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The right-click menu with which a widget locks its parameter against preset loading. */
struct LockMenu
{
    enum Result
    {
        dismissed = 0,
        lockParameter = 1,
        unlockAll = 2
    };

    /** The menu gesture: the right button, or Control held with the click (also off macOS). */
    static bool isMenuClick (const juce::ModifierKeys&);

    /** Shows the menu asynchronously; the callback should be bound to the widget with
        juce::ModalCallbackFunction::forComponent so that a deleted widget gets nothing. */
    static void show (juce::Component& widget, bool locked, juce::ModalComponentManager::Callback* callback);

    static void applyResult (int result, bool& locked, bool& unlockAllRequested);
};
} // namespace halvane
