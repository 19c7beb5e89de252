#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The About box: the maker's logo, product name, version with build tag, a short product
    text with credits, the rights notice and a close button. Fixed size, whatever the
    editor's scale. */
class HV_AboutGUI : public juce::Component,
                    public juce::Button::Listener
{
public:
    HV_AboutGUI (const juce::String& productText, const juce::String& rightsNotice);
    ~HV_AboutGUI() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    juce::TextEditor contentBox;
    juce::Rectangle<int> paintArea;
    juce::Label titleLabel;
    juce::Label versionLabel;
    juce::Label footerLabel;
    juce::TextButton closeButton;
    int boxWidth = 285;
    int boxHeight = 340;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_AboutGUI)
};

/** The About panel: a dimming layer over the whole editor with the About box in its centre.
    A dialog for the keyboard too: it takes the focus when it opens, keeps Tab inside, closes
    with Escape, and gives the focus back to the control that had it. */
class HV_NewAboutComponent : public juce::Component
{
public:
    HV_NewAboutComponent (const juce::String& productText, const juce::String& rightsNotice);

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    HV_AboutGUI aboutBox;

private:
    juce::Component::SafePointer<juce::Component> focusBefore;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_NewAboutComponent)
};
} // namespace halvane
