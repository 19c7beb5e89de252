/*
 * Lays out the editor in one pass: the top bar, the pedal, then the bottom row of captions and
 * controls. Many positions derive from widgets placed earlier, with the preset menu anchoring the
 * buttons beside it and the input gain caption anchoring its row, so the order of statements
 * matters. The pass also hands scales and fonts to the widgets and the final size to the
 * processor.
 */
#include "VortiqAudioProcessorEditor.h"

#include "components/EmbeddedFonts.h"

using halvane::EmbeddedFonts;

namespace
{
// The cast drops the fraction towards zero, so 237.5 becomes 237 and -17.5 becomes -17; rounding
// instead would shift widgets by a pixel.
int truncated (double v)
{
    return (int)v;
}
} // namespace

// Every bound comes from the 700 × 540 design grid through the two scale factors, with the
// float and double steps and truncations kept exactly, so that each size lays out to the pixel.
// Children are placed in the editor's own coordinates, wherever the host puts the editor.
void VortiqAudioProcessorEditor::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto sx = (float)W / 700.0f;
    const auto sy = (float)H / 540.0f;
    // These two add the image scale to the window scale. They size the pedal and the controls
    // drawn on it, while the controls' positions use sx and sy alone.
    const auto s = (float)((double)sx * imageScale);
    const auto t = (float)((double)sy * imageScale);

    scaleX = sx;
    scaleY = sy;

    aboutOverlay.setBounds (0, 0, W, H);
    lookAndFeel->scale = sy;

    logoMenu.setBounds (truncated (10.0f * sx), truncated (10.0f * sy), truncated (103.0f * sx), truncated (29.0f * sy));

    // Centres the menu: at 700 wide, -112.5 + 350 gives 237.5, so x is 237 and the right edge is
    // 462.
    presetMenu.setBounds (truncated ((double)(225.0f * sx) * -0.5 + (double)W * 0.5), truncated (6.0f * sy), truncated (225.0f * sx), truncated (27.0f * sy));
    const auto pm = presetMenu.getBounds();
    const auto h = pm.getHeight();

    // The menu's height is the side of these square buttons, 27 at the design size.
    const auto place = [h] (HV_TextButton& button, juce::Font font, int x, int y)
    {
        button.textButtonLookAndFeel->font = font;
        button.setBounds (x, y, h, h);
    };

    // The buttons chain outwards, so a neighbour must be placed before its bounds are read. At the
    // design size prev, reset, rand and HQ start at 210, 183, 156 and 129, and next, save and del
    // at 462, 489 and 516.
    place (*prevButton, EmbeddedFonts::iconFont (18.0f * sy), pm.getX() - h, pm.getY());
    place (*nextButton, EmbeddedFonts::iconFont (18.0f * sy), pm.getRight(), pm.getY());
    place (*saveButton, EmbeddedFonts::iconFont (14.0f * sy), nextButton->getRight(), pm.getY());
    place (*delButton, EmbeddedFonts::iconFont (14.0f * sy), saveButton->getRight(), pm.getY());
    place (*resetButton, EmbeddedFonts::iconFont (12.0f * sy), prevButton->getX() - prevButton->getWidth(), pm.getY());
    place (*randButton, EmbeddedFonts::iconFont (12.0f * sy), resetButton->getX() - resetButton->getWidth(), pm.getY());
    place (*hqButton, EmbeddedFonts::boldFont (12.0f * sy), randButton->getX() - randButton->getWidth(), truncated ((float)pm.getY() - sy));

    if (processor.newsFeed.newsEnabled)
    {
        newsComponent->setBounds (truncated ((float)delButton->getRight() - 10.0f * sx), 0, truncated (40.0f * sx), truncated (40.0f * sy));
        newsComponent->scaleX = sx;
        newsComponent->scaleY = sy;
    }

    pluginVersion.setBounds (truncated (20.0f * sx + (float)delButton->getRight()), truncated ((float)pm.getY() + 19.0f * sy), truncated (248.0f * sx), h);
    // Replaces the x just set and keeps the width and y: 350 - 124 puts the 248 wide label at 226.
    pluginVersion.setTopLeftPosition (W / 2 - pluginVersion.getWidth() / 2, pluginVersion.getY());

    pedalView.image = pedalImage;
    pedalView.scale = s;
    pedalView.repaint();
    // Without a valid image the view gets no size and so draws nothing.
    const auto pedalWidth = pedalImage.isValid() ? truncated (510.0f * s) : 0;
    const auto pedalHeight = pedalImage.isValid() ? truncated (829.0f * t) : 0;
    pedalView.setBounds (W / 2 - pedalWidth / 2, H / 2 - pedalHeight / 2, pedalWidth, pedalHeight);

    speedSlider->setBounds (truncated (306.0f * sx), truncated (96.0f * sy), truncated (179.0f * s), truncated (175.0f * t));
    powerLed->setBounds (truncated (333.0f * sx), truncated (298.0f * sy), truncated (65.0f * s), truncated (63.0f * t));
    footswitch.setBounds (truncated (320.0f * sx), truncated (338.0f * sy), truncated (s * 115.0f), truncated (t * 108.0f));

    // The lower limit keeps the font height above zero however small the window gets.
    const auto captionHeight = juce::jlimit (0.1f, 10000.0f, 12.0f * sy);
    const auto captionFont = EmbeddedFonts::regularFont (captionHeight).withExtraKerningFactor (0.1f);
    const auto lw = truncated (55.0f * sx);
    const auto lh = truncated (12.0f * sy);
    const auto kw = truncated (17.0f * sx);
    const auto kh = truncated (17.0f * sy);
    // Half a caption's width and half a control's width, left untruncated so that placeUnder
    // truncates once, after adding everything up.
    const auto a = (double)(55.0f * sx) * 0.5;
    const auto b = (double)(17.0f * sx) * 0.5;

    const auto placeCaption = [&] (HV_ResizableLabel& label, int x, int y)
    {
        label.setFont (captionFont);
        label.setBounds (x, y, lw, lh);
    };

    // Takes x from the control's own caption and y from rowCaption. For input gain at the design
    // size, 322 + 27.5 - 1 - 8.5 gives x 340, and 498 + 12 + 3 gives y 513.
    const auto placeUnder = [&] (juce::Component& control, const juce::Label& caption, const juce::Label& rowCaption)
    {
        control.setBounds (truncated ((double)caption.getX() + a + -1.0 - b), truncated ((float)(rowCaption.getHeight() + rowCaption.getY()) + 3.0f * sy), kw, kh);
    };

    placeCaption (inputGainLabel, truncated ((double)W * 0.5 + (double)(-28.0f * sx)), truncated (498.0f * sy));
    placeUnder (*inputGainKnob, inputGainLabel, inputGainLabel);

    // Leaves a gap to the left of input gain: 322 - 82.5 + 15 gives 254.5, so x is 254 and the
    // caption ends at 309.
    placeCaption (syncLabel, truncated ((double)inputGainLabel.getX() + (double)inputGainLabel.getWidth() * -1.5 + (double)(15.0f * sx)), inputGainLabel.getY());
    placeUnder (*syncButton, syncLabel, inputGainLabel);

    placeCaption (vintageLabel, syncLabel.getX() - syncLabel.getWidth(), syncLabel.getY());
    placeUnder (*vintageButton, vintageLabel, syncLabel);

    placeCaption (outputGainLabel, inputGainLabel.getRight(), inputGainLabel.getY());
    placeUnder (*outputGainKnob, outputGainLabel, inputGainLabel);

    placeCaption (mixLabel, outputGainLabel.getRight(), outputGainLabel.getY());
    placeUnder (*mixKnob, mixLabel, outputGainLabel);

    moreButton->textButtonLookAndFeel->font = EmbeddedFonts::boldFont (captionHeight);
    // Reads the vintage button's y, so it has to follow that button's placement; at the design
    // size it lands at 587, 512.
    moreButton->setBounds (truncated ((float)W + -113.0f * sx), truncated ((float)vintageButton->getY() - sy), truncated (93.0f * sx), truncated (19.0f * sy));

    resizeCorner->setBounds (truncated ((float)W - 12.0f * sx), truncated ((float)H - 12.0f * sy), truncated (12.0f * sx), lh);

    // The processor outlives the editor, so the size remains available after the window closes.
    processor.editorWidth = W;
    processor.editorHeight = H;
}
