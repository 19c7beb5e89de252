#pragma once

#include "HV_TextBubble.h"

#include <optional>

namespace halvane
{
/** An image button that swallows the mouse wheel and carries the lock flags, hover help and
    the edit mode of the maker's widgets. */
class HV_ImageButton : public juce::ImageButton,
                       public juce::KeyListener,
                       public juce::Timer
{
public:
    class buttonPopupDisplayComponent : public HV_TextBubble
    {
    public:
        using HV_TextBubble::HV_TextBubble;
    };

    HV_ImageButton();
    ~HV_ImageButton() override;

    void showLockMenu();
    static void lockMenuResult (int result, HV_ImageButton* button);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Makes the button a switch for screen readers and keyboard users, in this state. Its
        pictures stay as they are: the button shows its pressed image only while held, so the
        owner keeps the state in step with what the button switches. */
    void setSwitchState (bool shouldBeOn);
    std::optional<bool> getSwitchState() const
    {
        return switchState;
    }

    bool editMode = false;
    bool lockMenuEnabled = false;
    bool locked = false;
    // The Unlock All choice only raises this flag and leaves locked as it is.
    bool unlockAllRequested = false;
    bool helpEnabled = false;
    int parameterIndex = 0;
    int helpPlacement = juce::BubbleComponent::below;
    juce::String helpText;
    juce::Font helpFont;
    std::unique_ptr<buttonPopupDisplayComponent> helpPopup;
    // Null puts the bubble on the desktop; a component set here becomes its parent and must
    // outlive the hover help.
    juce::Component* helpPopupParent = nullptr;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;

private:
    std::optional<bool> switchState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ImageButton)
};
} // namespace halvane
