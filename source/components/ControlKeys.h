#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** How the pedal plays from the keyboard. Each function returns false for a key the control
    does not use, which then goes on to the host (a DAW's space bar still starts its transport). */
struct ControlKeys
{
    static constexpr double fineStep = 0.001;
    static constexpr double normalStep = 0.01;
    static constexpr double coarseStep = 0.1;

    /** The arrows step the knob (finely with Shift), Page Up and Page Down take coarse steps,
        Home and End go to its ends. Each key is one change gesture, so a host's automation and
        undo see one move per key. */
    static bool knob (juce::Slider&, const juce::KeyPress&);

    /** Space or Return without modifiers: the key that presses, flips or opens. */
    static bool isPress (const juce::KeyPress&);

    /** Space or Return presses the button or flips the switch. */
    static bool button (juce::Button&, const juce::KeyPress&);

    /** Space or Return opens the menu; its arrows and Return then belong to the pop-up. */
    static bool menu (juce::ComboBox&, const juce::KeyPress&);

    /** Opens the menu as a click does, marked open until it closes, whatever pop-up the
        combo box shows. */
    static void openMenu (juce::ComboBox&);
};
} // namespace halvane
