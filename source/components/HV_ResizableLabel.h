#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A caption that always draws itself the same way, with its own font and at most two lines,
    whatever look-and-feel it inherits. */
class HV_ResizableLabel : public juce::Label
{
public:
    class HV_ResizableLabelLAF : public juce::LookAndFeel_V2
    {
    public:
        void drawLabel (juce::Graphics&, juce::Label&) override;
    };

    HV_ResizableLabel();

    void paint (juce::Graphics&) override;
    /** A caption: the control it names carries the name for screen readers. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::unique_ptr<HV_ResizableLabelLAF> labelLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ResizableLabel)
};
