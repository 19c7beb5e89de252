/*
 * Draws the button through a look it owns and runs its hover help on a timer. Entering starts the
 * timer, its callback opens the bubble, and leaving cancels both. The bubble borrows the button's
 * look, which fixes the order of teardown.
 */
#include "HV_TextButton.h"

#include "BubbleDrawing.h"
#include "ControlKeys.h"
#include "SwitchAccessibility.h"

void HV_TextButton::HV_TextButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    auto baseColour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 0.9f : 0.5f);

    // The constructor's button colours are fully transparent, so at rest the fill is invisible.
    // Contrasting against transparent black then yields white, at alpha 0.2 when pressed and 0.1
    // when highlighted.
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        baseColour = baseColour.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.1f);

    const auto w = button.getWidth() - 1;
    const auto h = button.getHeight() - 1;

    if (w <= 0 || h <= 0)
        return;

    // A tenth of 45% of the shorter side, capped at 1.5 pixels. An 80 by 24 button has h = 23, so
    // 10.35 * 0.1 gives about 1.04.
    const auto thickness = juce::jmin ((float)juce::jmin (w, h) * 0.45f, 15.0f) * 0.1f;

    if (drawFrame)
    {
        g.setColour (button.findColour (juce::TextButton::textColourOnId));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float)button.getWidth(), (float)button.getHeight()), thickness);
    }

    g.setColour (baseColour);
    // Inset by half the thickness plus half a pixel on the left and top, so the fill keeps off the
    // frame.
    g.fillRect (juce::Rectangle<float> (0.5f + thickness * 0.5f, 0.5f + thickness * 0.5f, (float)w - thickness, (float)h - thickness));
}

juce::Font HV_TextButton::HV_TextButtonLAF::getTextButtonFont (juce::TextButton&, int)
{
    return font;
}

void HV_TextButton::HV_TextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;

    g.setFont (font);
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.drawText (button.getButtonText(), juce::Rectangle<int> (0, 0, (int)((float)button.getWidth() * 0.98f), (int)((float)button.getHeight() * 0.98f)), juce::Justification::centred, true);
}

void HV_TextButton::HV_TextButtonLAF::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&, const juce::Rectangle<float>& body)
{
    halvane::drawArrowlessBubble (g, bubble, body);
}

HV_TextButton::HV_TextButton (juce::Colour textOffColour, juce::Colour textOnColour) :
    textButtonLookAndFeel (std::make_unique<HV_TextButtonLAF>())
{
    // Set on the look, not on the button, so that findColour in the drawing methods reaches them
    // through setLookAndFeel below.
    textButtonLookAndFeel->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    textButtonLookAndFeel->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00000000));
    textButtonLookAndFeel->setColour (juce::TextButton::textColourOffId, textOffColour);
    textButtonLookAndFeel->setColour (juce::TextButton::textColourOnId, textOnColour);
    setLookAndFeel (textButtonLookAndFeel.get());
}

HV_TextButton::~HV_TextButton()
{
    // The bubble refers to this button and uses its look, so it goes first; the look is then
    // detached before its unique_ptr deletes it.
    helpPopup.reset();
    setLookAndFeel (nullptr);
}

// No hover highlight on entry: the preset bar stays calm while the mouse passes over it.
void HV_TextButton::mouseEnter (const juce::MouseEvent&)
{
    if (helpEnabled)
        startTimer (500);
}

void HV_TextButton::mouseExit (const juce::MouseEvent& e)
{
    if (helpEnabled)
    {
        // Leaving within the 500 ms delay means that no bubble appears at all.
        helpPopup.reset();
        stopTimer();
    }

    // The base call clears any highlight left by a press, which would otherwise stay after the
    // mouse has gone.
    juce::TextButton::mouseExit (e);
}

void HV_TextButton::timerCallback()
{
    // The unqualified call resolves through the popup type, whose base class lives in halvane.
    showHelpBubble (helpPopup, *this, helpPopupParent, juce::BubbleComponent::below, juce::Font (12.0f), helpText);
    // JUCE timers repeat, so without this the bubble would be rebuilt every 500 ms.
    stopTimer();
}

bool HV_TextButton::keyPressed (const juce::KeyPress& key)
{
    // Replaces the base class's key handling entirely; keys not handled there are not passed on to
    // juce::TextButton.
    return halvane::ControlKeys::button (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> HV_TextButton::createAccessibilityHandler()
{
    // A switch while a click flips it (HQ), otherwise a command.
    return std::make_unique<halvane::SwitchAccessibilityHandler> (*this, [this]
                                                                  { return getClickingTogglesState() ? std::optional<bool> (getToggleState()) : std::nullopt; });
}
