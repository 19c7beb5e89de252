#pragma once

#include "HV_TextBubble.h"
#include "MenuAccessibility.h"

namespace halvane
{
/** A menu combo box whose selection the keyboard never changes by accident: Space or
    Return opens its pop-up, and every other key goes on. It can show hover help. */
class HV_ComboBox : public juce::ComboBox,
                    public juce::Timer
{
public:
    class menuHelpPopupDisplayComponent : public HV_TextBubble
    {
    public:
        using HV_TextBubble::HV_TextBubble;
    };

    HV_ComboBox();
    ~HV_ComboBox() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;
    void showPopup() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** A menu of commands (a launcher) rather than of choices; screen readers meet it as a
        button that opens a menu. */
    bool isCommandMenu = false;

    juce::String helpText;
    std::unique_ptr<menuHelpPopupDisplayComponent> helpPopup;
    juce::Component* helpPopupParent = nullptr;
    bool helpEnabled = false;

    /** For a menu of commands rather than choices: which items show a tick. Without it, the
        selected item does, as in any combo box. */
    std::function<bool (int itemId)> isItemTicked;

private:
    void removeHelp();
    static void popupMenuFinished (int result, HV_ComboBox* comboBox);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ComboBox)
};
} // namespace halvane
