#include "HV_ComboBox.h"

namespace halvane
{
HV_ComboBox::HV_ComboBox() = default;

HV_ComboBox::~HV_ComboBox()
{
    helpPopup.reset();
    stopTimer();
}

void HV_ComboBox::mouseEnter (const juce::MouseEvent& e)
{
    if (helpEnabled)
        startTimer (500);

    juce::ComboBox::mouseEnter (e);
}

void HV_ComboBox::mouseExit (const juce::MouseEvent& e)
{
    if (helpEnabled)
        removeHelp();

    juce::ComboBox::mouseExit (e);
}

void HV_ComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (helpEnabled)
        removeHelp();

    juce::ComboBox::mouseDown (e);
}

bool HV_ComboBox::keyPressed (const juce::KeyPress&)
{
    return false;
}

void HV_ComboBox::timerCallback()
{
    showHelpBubble (helpPopup, *this, helpPopupParent, juce::BubbleComponent::below, juce::Font (12.0f), helpText);
    stopTimer();
}

void HV_ComboBox::removeHelp()
{
    helpPopup.reset();
    stopTimer();
}
} // namespace halvane
