/*
 * Draws a ring around the focused control of its parent window, but only once the keyboard has
 * been used to move the focus. The traverser raises a flag before it names the next component, the
 * desktop's focus callback then reads that flag and picks the target, and a mouse press clears
 * both. Every change of target goes through follow, which swaps the component listener, and ends
 * in place, which fits, shows or hides the ring.
 */
#include "FocusMark.h"

namespace halvane
{
namespace
{
class MarkingTraverser : public juce::KeyboardFocusTraverser
{
public:
    explicit MarkingTraverser (std::function<void()> onMove) :
        moved (std::move (onMove))
    {
    }

    juce::Component* getNextComponent (juce::Component* current) override
    {
        // The flag goes up before the focus moves, because the focus callback that follows reads
        // it to decide whether to mark the new component.
        moved();
        return juce::KeyboardFocusTraverser::getNextComponent (current);
    }

    juce::Component* getPreviousComponent (juce::Component* current) override
    {
        moved();
        return juce::KeyboardFocusTraverser::getPreviousComponent (current);
    }

private:
    std::function<void()> moved;
};
} // namespace

FocusMark::FocusMark (juce::Colour ringColour) :
    colour (ringColour)
{
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
    setVisible (false);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusMark::~FocusMark()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    // Takes the mark off its target's listener list, which would otherwise keep a dangling pointer
    // and call it on the next move or resize.
    follow (nullptr);

    if (watchedParent != nullptr)
        watchedParent->removeMouseListener (this);
}

void FocusMark::paint (juce::Graphics& g)
{
    // Half of the 3 pixel rim falls outside its path, so an inset of 1.5 keeps the whole stroke
    // within the bounds. The corner shrinks for small controls: a ring 12 pixels high gets a
    // radius of 6 instead of 8.
    const auto ring = getLocalBounds().toFloat().reduced (1.5f);
    const auto corner = juce::jmin (8.0f, juce::jmin (ring.getWidth(), ring.getHeight()) * 0.5f);

    // The wide dark stroke has to come first. The 1.5 pixel coloured stroke on the same path
    // covers its middle and leaves 0.75 pixels of dark on either side.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (ring, corner, 3.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (ring, corner, 1.5f);
}

std::unique_ptr<juce::ComponentTraverser> FocusMark::createKeyboardTraverser()
{
    // The caller owns the traverser and may keep it longer than the mark lives, hence the safe
    // pointer.
    return std::make_unique<MarkingTraverser> ([safeThis = SafePointer<FocusMark> (this)]
                                               {
                                                   if (safeThis != nullptr)
                                                       safeThis->keyboardMoved(); });
}

// Heard for every press in the window, the pop-up menus it holds included.
void FocusMark::mouseDown (const juce::MouseEvent&)
{
    keyboardInUse = false;
    follow (nullptr);
}

void FocusMark::parentHierarchyChanged()
{
    // JUCE also calls this when a component further up is moved to another parent. The direct
    // parent is then the same and the listener stays as it is.
    if (watchedParent == getParentComponent())
        return;

    if (watchedParent != nullptr)
        watchedParent->removeMouseListener (this);

    watchedParent = getParentComponent();

    if (watchedParent != nullptr)
        watchedParent->addMouseListener (this, true);
}

// Focus changes arrive after the press that caused them, so a click's own focus stays unmarked.
void FocusMark::globalFocusChanged (juce::Component* focused)
{
    auto* parent = getParentComponent();
    const auto inWindow = focused != nullptr && parent != nullptr && parent->isParentOf (focused);
    follow (keyboardInUse && inWindow ? focused : nullptr);
}

void FocusMark::componentMovedOrResized (juce::Component&, bool, bool)
{
    place();
}

void FocusMark::componentVisibilityChanged (juce::Component&)
{
    place();
}

void FocusMark::follow (juce::Component* newTarget)
{
    // The old target must be released before the pointer is overwritten. One that has been deleted
    // meanwhile reads as null and is skipped, and passing the same target again just removes and
    // re-adds the listener.
    if (target != nullptr)
        target->removeComponentListener (this);

    target = newTarget;

    if (target != nullptr)
        target->addComponentListener (this);

    place();
}

void FocusMark::place()
{
    auto* parent = getParentComponent();

    if (target == nullptr || parent == nullptr || ! target->isShowing())
    {
        setVisible (false);
        return;
    }

    // The target's bounds are relative to its own parent, which may be nested deeper than the
    // mark's, so they are converted first. An unscaled 40 by 20 control gives a mark of 46 by 26.
    setBounds (parent->getLocalArea (target->getParentComponent(), target->getBounds()).expanded (margin));
    setAlwaysOnTop (true);
    // False keeps the mark from taking the keyboard focus away from the control it surrounds.
    toFront (false);
    setVisible (true);
    repaint();
}
} // namespace halvane
