/*
 * Supplies the look that JUCE calls on to paint menus, combo boxes, labels and resizers. The
 * constructor fixes the menu, bubble and text editor colours, and the menu methods read theirs
 * back through findColour. Label fonts go by component name: a combo box passes its name to its
 * text label, and getLabelFont matches it. The scale is read at each getLabelFont call, so a new
 * value shows at the next repaint.
 */
#include "pluginLookAndFeel.h"

#include "BubbleDrawing.h"
#include "EmbeddedFonts.h"

using halvane::EmbeddedFonts;

// The owner is kept as a plain pointer and becomes the parent of the menus, so it must stay alive
// while this look is in use.
pluginLookAndFeel::pluginLookAndFeel (juce::Component& ownerComponent) :
    owner (&ownerComponent)
{
    // A highlighted item swaps the menu's two colours. The first byte of each value is alpha: 0xe6
    // is 230 of 255, about 90% opaque.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffe8e0cb));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xe62b302c));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xe62b302c));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffe8e0cb));
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xd525251d));
    setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xd5eeece7));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xd5eeece7));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffdedddd));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff313030));
}

void pluginLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>&, const juce::Rectangle<float>& body)
{
    halvane::drawArrowlessBubble (g, bubble, body);
}

void pluginLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    // The half-pixel inset keeps the smoothed edge inside the area: a width of 100 is filled from
    // 0.5 to 99.5. jmax keeps a zero width from turning negative.
    g.fillRoundedRectangle (0.5f, 0.5f, (float)juce::jmax (0, width - 1), (float)juce::jmax (0, height - 1), 4.0f);
}

void pluginLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Centres a dark row above a light one: a height of 10 skips 10 / 2 - 1 = 4 rows and
        // paints rows 4 and 5.
        r.removeFromTop (r.getHeight() / 2 - 1);

        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // The highlight colours win over textColourToUse, which applies just to items that are not
    // highlighted.
    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour);
    }

    // Must follow setColour, which would bring back the colour's own alpha. It dims the tick,
    // arrow and shortcut along with the text.
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // An item 26 pixels high allows a font height of at most 26 / 1.3 = 20.
    const auto maxFontHeight = (float)area.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    // This column is taken off even without an icon or tick, so that the texts of equally high
    // items line up. A remaining height of 20 gives a column 25 wide.
    const auto iconArea = r.removeFromLeft ((r.getHeight() * 5) / 4).reduced (3).toFloat();

    if (icon != nullptr)
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    else if (isTicked)
        g.fillEllipse (iconArea.getCentreX() - 2.0f, iconArea.getCentreY() - 2.0f, 5.0f, 5.0f);

    if (hasSubMenu)
    {
        // Sized from the menu font before any shrinking: an ascent of 10 gives an arrow 6 pixels
        // tall and 3.6 wide.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float)r.removeFromRight ((int)arrowH).getX();
        const auto halfH = (float)r.getCentreY();

        juce::Path arrow;
        arrow.addTriangle (x, halfH - arrowH * 0.5f, x, halfH + arrowH * 0.5f, x + arrowH * 0.6f, halfH);
        g.fillPath (arrow);
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

// Menus become children of the editor, so they are clipped to and scaled with the window.
juce::Component* pluginLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options&)
{
    return owner;
}

void pluginLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    // With focus, the final outline covers the outer pixel of this two-pixel frame, so an opaque
    // outline leaves the focus colour visible as an inner ring.
    if (box.isEnabled() && box.hasKeyboardFocus (false))
    {
        g.setColour (box.findColour (juce::ComboBox::buttonColourId));
        g.drawRect (0, 0, width, height, 2);
    }
    else
    {
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.drawRect (0, 0, width, height);
    }

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height);
}

juce::Font pluginLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    if (box.getName() == "presetMenu")
        return EmbeddedFonts::regularFont (16.0f);

    return juce::Font (14.0f, juce::Font::plain);
}

// The text label carries the box's name so that getLabelFont can pick the box's font.
juce::Label* pluginLookAndFeel::createComboBoxTextBox (juce::ComboBox& box)
{
    return new juce::Label (box.getName(), {});
}

void pluginLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // There is no arrow to leave room for, so the label runs to the right edge of the box. JUCE's
    // label painting asks getLabelFont for the font, so sizes that follow the scale belong there.
    label.setBounds (1, 0, box.getWidth() - 1, box.getHeight() - 1);
    label.setFont (getComboBoxFont (box));
}

juce::Font pluginLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto name = label.getName();

    // Names must match exactly, or the label falls through to the fixed bold font of height 11.
    // The floors keep text legible in a small editor: at scale 0.5 the preset name gets max (7,
    // 10) = 10, and at 1.5 it gets 21.
    if (name == "presetMenu")
        return EmbeddedFonts::regularFont (juce::jmax (scale * 14.0f, 10.0f));

    if (name == "pluginVersion")
        return EmbeddedFonts::regularFont (juce::jmax (scale * 9.0f, 5.0f));

    if (name == "circuitMenu")
        return EmbeddedFonts::boldFont (juce::jmax (scale * 10.0f, 6.0f));

    return EmbeddedFonts::boldFont (11.0f);
}

juce::Font pluginLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return EmbeddedFonts::boldFont (12.0f);
}

int pluginLookAndFeel::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}

void pluginLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const auto width = (float)w;
    const auto height = (float)h;
    const auto thickness = juce::jmin (width, height) * 0.075f;

    // Draws four pairs, at i = 0, 0.3, 0.6 and 0.9. In a 20 by 20 corner, i = 0.3 runs the light
    // line from (6, 21) to (21, 6), with the dark one shifted 1.5 pixels towards the corner.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        g.setColour (lightColour);
        g.drawLine (width * i, height + 1.0f, width + 1.0f, height * i, thickness);

        g.setColour (darkColour);
        g.drawLine (width * i + thickness, height + 1.0f, width + 1.0f, height * i + thickness, thickness);
    }
}

// Keeps the host-resizable window free of a visible frame.
void pluginLookAndFeel::drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border)
{
    if (border.isEmpty())
        return;

    const juce::Rectangle<int> fullSize (0, 0, w, h);
    const auto centreArea = border.subtractedFrom (fullSize);

    // Restores the clip region on return, so that the hole cut for the centre does not affect
    // later drawing.
    juce::Graphics::ScopedSaveState saved (g);
    g.excludeClipRegion (centreArea);
    g.setColour (juce::Colours::transparentBlack);
    g.drawRect (fullSize);
    g.drawRect (centreArea.expanded (1, 1));
}
