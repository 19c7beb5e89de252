/*
 * Turns key presses into slider changes, button clicks or an opened combo box, and reports whether
 * the key was used. A knob key passes two stages: its target value is worked out first, then
 * limited to the range and set inside one change gesture. Buttons and menus share one test for the
 * pressing keys.
 */
#include "ControlKeys.h"

#include <optional>

namespace halvane
{
namespace
{
// An empty result means the key is not the knob's. The target is not limited here: at 9.95 on a 0
// to 10 knob, Up gives 10.05, which the caller cuts to 10.
std::optional<double> targetFor (const juce::Slider& knob, const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return {};

    const auto range = knob.getMaximum() - knob.getMinimum();
    const auto code = key.getKeyCode();
    const auto arrowStep = (mods.isShiftDown() ? ControlKeys::fineStep : ControlKeys::normalStep) * range;

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        return knob.getValue() + arrowStep;
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        return knob.getValue() - arrowStep;

    // Shift refines only the arrows, so Shift with Page Up or Home is left unused.
    if (mods.isShiftDown())
        return {};

    if (code == juce::KeyPress::pageUpKey)
        return knob.getValue() + ControlKeys::coarseStep * range;
    if (code == juce::KeyPress::pageDownKey)
        return knob.getValue() - ControlKeys::coarseStep * range;
    if (code == juce::KeyPress::homeKey)
        return knob.getMinimum();
    if (code == juce::KeyPress::endKey)
        return knob.getMaximum();

    return {};
}
} // namespace

bool ControlKeys::knob (juce::Slider& knob, const juce::KeyPress& key)
{
    const auto target = targetFor (knob, key);

    if (! target.has_value() || ! knob.isEnabled())
        return false;

    // A key at an end is still the knob's own, but moves nothing and tells the host nothing.
    const auto value = juce::jlimit (knob.getMinimum(), knob.getMaximum(), *target);

    if (value != knob.getValue())
    {
        // The gesture ends when this object leaves scope, so the synchronous notification below
        // still falls inside it.
        const juce::Slider::ScopedDragNotification gesture (knob);
        knob.setValue (value, juce::sendNotificationSync);
    }

    return true;
}

bool ControlKeys::isPress (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const auto plain = ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
    return plain && (key.getKeyCode() == juce::KeyPress::spaceKey || key.getKeyCode() == juce::KeyPress::returnKey);
}

bool ControlKeys::button (juce::Button& button, const juce::KeyPress& key)
{
    if (! isPress (key) || ! button.isEnabled())
        return false;

    button.triggerClick();
    return true;
}

bool ControlKeys::menu (juce::ComboBox& menu, const juce::KeyPress& key)
{
    if (! isPress (key) || ! menu.isEnabled())
        return false;

    openMenu (menu);
    return true;
}

// JUCE's own Return is the one door that marks the menu open before it shows it.
void ControlKeys::openMenu (juce::ComboBox& menu)
{
    // The qualified call skips virtual dispatch, so an override of keyPressed that leads back here
    // cannot recurse.
    menu.juce::ComboBox::keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}
} // namespace halvane
