#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The editor's resize corner: invisible until hovered, and a double-click returns the
    window to its default size. */
class HV_ResizableCornerComponent : public juce::ResizableCornerComponent
{
public:
    HV_ResizableCornerComponent (juce::Component* componentToResize, juce::ComponentBoundsConstrainer* constrainer);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    /** A mouse handle: keyboard and screen-reader users size the window from the logo menu. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    int defaultWidth = 400;
    int defaultHeight = 300;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ResizableCornerComponent)
};
} // namespace halvane
