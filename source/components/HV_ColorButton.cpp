/*
 * Paints a text button as a rounded rectangle and gives it the keys and accessibility element of a
 * switch. Each button owns a look-and-feel that holds its two colours. JUCE picks one of them by
 * the toggle state and hands it to the drawing routine as the background colour. The same toggle
 * state is what the accessibility handler reports.
 */
#include "HV_ColorButton.h"

#include "ControlKeys.h"
#include "SwitchAccessibility.h"

namespace halvane
{
void HV_ColorButton::HV_ColorButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    constexpr auto cornerSize = 6.0f;
    // The half pixel inset keeps the 1 pixel outline wholly inside the bounds.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f, 0.5f);

    // Passing true also counts focus held by a child component.
    auto baseColour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // Pressed wins over hovered: a button that is both gets the stronger contrast of 0.2.
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        baseColour = baseColour.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

    const auto outlineColour = button.findColour (juce::ComboBox::outlineColourId);

    // Sides joined to a neighbour get square corners so that the two meet flush. A button
    // connected only on its left has roundLeft false and roundRight true, so just its two
    // right-hand corners are curved.
    if (button.isConnectedOnLeft() || button.isConnectedOnRight())
    {
        const auto roundLeft = ! button.isConnectedOnLeft();
        const auto roundRight = ! button.isConnectedOnRight();

        juce::Path path;
        path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), cornerSize, cornerSize, roundLeft, roundRight, roundLeft, roundRight);

        g.setColour (baseColour);
        g.fillPath (path);
        g.setColour (outlineColour);
        g.strokePath (path, juce::PathStrokeType (1.0f));
        return;
    }

    g.setColour (baseColour);
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (outlineColour);
    g.drawRoundedRectangle (bounds, cornerSize, 1.0f);
}

HV_ColorButton::HV_ColorButton (juce::Colour buttonColour, juce::Colour buttonOnColour) :
    colorButtonLookAndFeel (std::make_unique<HV_ColorButtonLAF>())
{
    colorButtonLookAndFeel->setColour (juce::TextButton::buttonColourId, buttonColour);
    colorButtonLookAndFeel->setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
    // JUCE does not take ownership of a look-and-feel, so the member has to keep it alive while it
    // is set here.
    setLookAndFeel (colorButtonLookAndFeel.get());
}

HV_ColorButton::~HV_ColorButton()
{
    // Detaches the look-and-feel before the member that owns it is destroyed, since the base class
    // destructors run after that.
    setLookAndFeel (nullptr);
}

bool HV_ColorButton::keyPressed (const juce::KeyPress& key)
{
    return ControlKeys::button (*this, key);
}
// The lambda reads the toggle state at each call and always returns a value, so the button counts
// as on or off from the start.
std::unique_ptr<juce::AccessibilityHandler> HV_ColorButton::createAccessibilityHandler()
{
    // A switch whatever JUCE's text button would call it.
    return std::make_unique<SwitchAccessibilityHandler> (*this, [this]
                                                         { return std::optional<bool> (getToggleState()); });
}
} // namespace halvane
