/*
 * Builds the About panel: an opaque box with logo, texts and a close button, inside an overlay
 * that tints whatever lies behind it. Both the close button and Escape work by hiding the overlay,
 * whose visibilityChanged moves the keyboard focus into the panel and gives it back afterwards.
 */
#include "HV_AboutGUI.h"

#include "components/EmbeddedArtwork.h"

namespace halvane
{
namespace
{
const juce::String buildTag = "b0005.cebe1b6";

void setUpLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
}
} // namespace

HV_AboutGUI::HV_AboutGUI (const juce::String& productText, const juce::String& rightsNotice)
{
    contentBox.setName ("contentBox");
    contentBox.setMultiLine (true, true);
    contentBox.setReadOnly (true);
    contentBox.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    contentBox.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // Escape closes the panel even while the text has the focus.
    contentBox.setEscapeAndReturnKeysConsumed (false);
    contentBox.setTitle ("About");

    setUpLabel (titleLabel, "Vortiq");
    versionLabel.setName ("versionLabel");
    setUpLabel (versionLabel, juce::String ("v") + JucePlugin_VersionString + "\r\n(" + buildTag + ")");
    footerLabel.setName ("footerLabel");
    setUpLabel (footerLabel, rightsNotice);

    closeButton.setButtonText ("x");
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    closeButton.setClickingTogglesState (false);
    closeButton.setTitle ("Close");
    closeButton.setDescription ("Closes the About panel (Escape)");
    closeButton.addListener (this);

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (versionLabel);
    addAndMakeVisible (contentBox);
    addAndMakeVisible (footerLabel);
    addAndMakeVisible (closeButton);

    // Comes after the colours are set, because a TextEditor gives text the colour that is current
    // when it is inserted.
    contentBox.setText (productText, true);
}

HV_AboutGUI::~HV_AboutGUI()
{
    closeButton.removeListener (this);
}

void HV_AboutGUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff393a3c));
    paintArea = getLocalBounds();

    const auto logo = EmbeddedArtwork::makerLogo();
    // Centres the logo, halving its width in whole pixels: a 101 pixel logo in a 300 pixel box
    // starts at 150 - 50 = 100.
    const auto x = (int)((float)getWidth() * 0.5f + (float)paintArea.getX() - (float)(logo.getWidth() / 2));
    g.drawImageAt (logo, x, 10);
}

void HV_AboutGUI::resized()
{
    const auto w = getWidth();
    titleLabel.setBounds (0, 50, w, 15);
    versionLabel.setBounds (0, titleLabel.getY() + 18, w, 25);
    // Placed from the labels above it: the title is at 50, the version at 68 and 25 high, so the
    // text runs from 118 to 278, clear of the footer at 320.
    contentBox.setBounds (3, versionLabel.getY() + versionLabel.getHeight() + 25, w - 3, 160);
    footerLabel.setBounds (0, 320, w, 15);
    closeButton.setBounds (w - 25, 0, 24, 24);
}

// Hides the parent, not this box, so the overlay's visibilityChanged runs and the box is still
// visible when the overlay is next shown.
void HV_AboutGUI::buttonClicked (juce::Button* b)
{
    if (b == &closeButton)
        if (auto* overlay = getParentComponent())
            overlay->setVisible (false);
}

HV_NewAboutComponent::HV_NewAboutComponent (const juce::String& productText, const juce::String& rightsNotice) :
    aboutBox (productText, rightsNotice)
{
    addAndMakeVisible (aboutBox);
    setTitle ("About " JucePlugin_Name);
    // Keeps Tab moving among the panel's own controls instead of out into the editor behind it.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

void HV_NewAboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x33000000));
}

void HV_NewAboutComponent::resized()
{
    aboutBox.centreWithSize (aboutBox.boxWidth, aboutBox.boxHeight);
}

void HV_NewAboutComponent::visibilityChanged()
{
    if (isVisible())
    {
        // Noted before the close button takes the focus, or the button itself would be remembered.
        focusBefore = juce::Component::getCurrentlyFocusedComponent();
        // An editor the host has not put on screen yet has no focus to give.
        if (aboutBox.closeButton.isShowing())
            aboutBox.closeButton.grabKeyboardFocus();
        return;
    }

    // The earlier component may have been hidden meanwhile; the focus is then not handed back to
    // it.
    if (focusBefore != nullptr && focusBefore->isShowing())
        focusBefore->grabKeyboardFocus();

    focusBefore = nullptr;
}

bool HV_NewAboutComponent::keyPressed (const juce::KeyPress& key)
{
    // Other keys are reported as unhandled, so JUCE can offer them to the parent.
    if (key != juce::KeyPress::escapeKey)
        return false;

    setVisible (false);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> HV_NewAboutComponent::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::dialogWindow);
}
} // namespace halvane
