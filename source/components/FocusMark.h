#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The pedal's keyboard focus mark: a cream ring with a dark rim around the control that has
    the keyboard focus. It appears once the user moves with Tab and then follows the focus
    (into a dialog, back from a menu) until a click anywhere in the window puts it away, so a
    mouse user never sees it. Add it to the window it marks and give that window the
    mark's traverser; the mark takes no clicks and is no accessible element. */
class FocusMark : public juce::Component,
                  private juce::FocusChangeListener,
                  private juce::ComponentListener
{
public:
    explicit FocusMark (juce::Colour ringColour);
    ~FocusMark() override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** For the window's createKeyboardFocusTraverser: moves as JUCE's own traverser does, and
        tells the mark that the keyboard is in use. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardTraverser();

    /** The keyboard moved the focus by other means than the traverser. */
    void keyboardMoved()
    {
        keyboardInUse = true;
    }

    /** The control the mark is drawn around, or null while it is hidden. */
    juce::Component* getTarget() const
    {
        return target.getComponent();
    }

    /** Pixels the ring stands off the control's edge. */
    static constexpr int margin = 3;

private:
    void parentHierarchyChanged() override;
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void componentMovedOrResized (juce::Component&, bool, bool) override;
    void componentVisibilityChanged (juce::Component&) override;

    void follow (juce::Component*);
    void place();

    juce::Colour colour;
    juce::Component::SafePointer<juce::Component> target;
    bool keyboardInUse = false;
    juce::Component::SafePointer<juce::Component> watchedParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusMark)
};
} // namespace halvane
