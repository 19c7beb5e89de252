/*
 * Limits drags to the parent's area and turns unmodified arrow keys into one-pixel moves; both
 * helpers work on the widget passed in and keep no state.
 */
#include "EditMode.h"

namespace halvane
{
void EditMode::keepInsideParent (juce::ComponentBoundsConstrainer& constrainer, const juce::Component& widget)
{
    // A widget that fits its parent cannot show more than the parent's full height and width, so
    // asking for that much keeps its whole area inside.
    if (auto* parent = widget.getParentComponent())
        constrainer.setMinimumOnscreenAmounts (parent->getHeight(), parent->getWidth(), parent->getHeight(), parent->getWidth());
}

bool EditMode::nudgeWithArrowKey (juce::Component& widget, const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    auto bounds = widget.getBounds();
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::upKey)
        bounds.translate (0, -1);
    else if (code == juce::KeyPress::downKey)
        bounds.translate (0, 1);
    else if (code == juce::KeyPress::leftKey)
        bounds.translate (-1, 0);
    else if (code == juce::KeyPress::rightKey)
        bounds.translate (1, 0);
    else
        return false;

    widget.setBounds (bounds);
    return true;
}
} // namespace halvane
