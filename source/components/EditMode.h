#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** Helpers for the edit (layout) mode in which widgets are moved instead of operated. */
struct EditMode
{
    /** Keeps an edit-mode drag from pushing any part of the widget outside its parent. */
    static void keepInsideParent (juce::ComponentBoundsConstrainer&, const juce::Component& widget);

    /** Moves the widget by one pixel for a plain arrow key; returns whether the key was used. */
    static bool nudgeWithArrowKey (juce::Component& widget, const juce::KeyPress&);
};
} // namespace halvane
