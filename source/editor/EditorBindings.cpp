/*
 * Turns drags, clicks and menu choices into parameter changes and processor calls, and copies the
 * processor's state back to the widgets on a timer. parameterFor links a slider to its parameter
 * and serves both directions. The refresh sets widgets with dontSendNotification, so a value read
 * from a parameter does not come back through the listener callbacks as a user's edit. Locks go
 * the other way: the widgets hold them and the timer copies them into the processor.
 */
#include "VortiqAudioProcessorEditor.h"

#include "PendingRepaints.h"

// Controls write their parameters the way a host expects (gestures around drags), and the timer
// reads every parameter back, so automation, preset loads and state restores reach the screen
// without listeners on the parameters.

HV_NewFloatParameter* VortiqAudioProcessorEditor::parameterFor (juce::Slider* s) const
{
    // Compared by address, so a slider has a parameter only if it is listed here. refreshControls
    // uses the result for its four sliders without a null test, so a slider added there needs an
    // entry here too.
    if (s == speedSlider.get())
        return processor.speedParam;
    if (s == inputGainKnob.get())
        return processor.inputGainParam;
    if (s == outputGainKnob.get())
        return processor.outputGainParam;
    if (s == mixKnob.get())
        return processor.mixParam;
    return nullptr;
}

halvane::HV_ColorKnob* VortiqAudioProcessorEditor::colorKnobFor (juce::Slider* s) const
{
    for (auto* knob : { inputGainKnob.get(), outputGainKnob.get(), mixKnob.get() })
        if (s == knob)
            return knob;
    return nullptr;
}

void VortiqAudioProcessorEditor::sliderValueChanged (juce::Slider* s)
{
    auto* param = parameterFor (s);

    if (param == nullptr)
        return;

    // The slider holds the parameter's normalised value, as refreshControls puts it there, so no
    // range conversion is needed.
    param->setValueNotifyingHost ((float)s->getValue());

    if (auto* knob = colorKnobFor (s))
    {
        // While this is set, refreshControls shows the parameter's text in place of the knob's
        // resting caption.
        knob->isAdjusting = true;
        knob->startTimer (300);
    }
}

void VortiqAudioProcessorEditor::sliderDragStarted (juce::Slider* s)
{
    if (auto* param = parameterFor (s))
    {
        // Each gesture begun must also be ended; sliderDragEnded uses the same lookup, so the two
        // calls pair up.
        param->beginChangeGesture();

        if (auto* knob = colorKnobFor (s))
        {
            knob->isAdjusting = true;
            knob->startTimer (300);
        }
    }

    // Marked when the drag starts, so a drag that returns to its old value still counts as a
    // change.
    markPresetModified();
}

void VortiqAudioProcessorEditor::sliderDragEnded (juce::Slider* s)
{
    if (auto* param = parameterFor (s))
        param->endChangeGesture();
}

void VortiqAudioProcessorEditor::markPresetModified()
{
    processor.settings->presetModified = true;
    presetMenu.setModified (true);
}

void VortiqAudioProcessorEditor::buttonClicked (juce::Button* b)
{
    const auto toggleValue = [b]
    { return b->getToggleState() ? 1.0f : 0.0f; };

    // The footswitch branch works from the parameter, not from a toggle state: 0 becomes 1, and
    // any other value, say 0.4, becomes 0.
    if (b == prevButton.get())
        selectPreviousPreset();
    else if (b == nextButton.get())
        selectNextPreset();
    else if (b == saveButton.get())
        savePreset();
    else if (b == delButton.get())
        deletePreset();
    else if (b == randButton.get())
        randomizeParameters();
    else if (b == resetButton.get())
        reloadPreset();
    else if (b == &footswitch)
        processor.powerParam->setValueNotifyingHost (processor.powerParam->getValue() == 0.0f ? 1.0f : 0.0f);
    else if (b == hqButton.get())
        processor.hqParam->setValueNotifyingHost (toggleValue());
    else if (b == moreButton.get())
        openLink (links.productPage);
    else if (b == syncButton.get())
        processor.syncParam->setValueNotifyingHost (toggleValue());
    else if (b == vintageButton.get())
        processor.vintageParam->setValueNotifyingHost (toggleValue());
}

void VortiqAudioProcessorEditor::comboBoxChanged (juce::ComboBox* c)
{
    if (c == &presetMenu)
    {
        // Choosing the entry that is already current stops here, so it neither reloads the file
        // nor drops the modified mark.
        if ((float)presetMenu.currentIndex == processor.presetIndex)
            return;

        processor.loadPresetFile (presetMenu.presetPaths[presetMenu.currentIndex]);
        currentPresetName = processor.presetName;
        processor.presetIndex = (float)presetMenu.currentIndex;
        processor.settings->presetModified = false;
        return;
    }

    if (c != &logoMenu)
        return;

    switch (logoMenu.getSelectedId())
    {
        case websiteItem:
            openLink (links.website);
            break;
        case manualItem:
            openLink (links.manual);
            break;
        case videoChannelItem:
            openLink (links.videoChannel);
            break;
        case socialPageItem:
            openLink (links.socialPage);
            break;
        case userGroupItem:
            openLink (links.userGroup);
            break;
        case userAreaItem:
            openLink (links.userArea);
            break;
        case aboutItem:
            aboutOverlay.setVisible (true);
            break;
        case settingsItem:
            settingsWindow.open();
            break;
        case followHostTempoItem:
            processor.followHostTempo = ! processor.followHostTempo.load();
            // Not a parameter, but part of the project: the host should offer to save it.
            processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
            break;
        case smallSizeItem:
            setBounds (getX(), getY(), smallWidth, smallHeight);
            break;
        case defaultSizeItem:
            setBounds (getX(), getY(), designWidth, designHeight);
            break;
        case bigSizeItem:
            setBounds (getX(), getY(), bigWidth, bigHeight);
            break;
        // Also reached through the reset below: setting id 0 notifies this method again, 0 matches
        // no item, and the second reset changes nothing, so no further notification follows.
        default:
            break;
    }

    // The logo menu is a launcher, never a selection.
    logoMenu.setSelectedId (0, juce::sendNotificationAsync);
}

// Each widget's lock flag lands in its own parameter's slot; an "unlock all" request from any
// of them clears every widget first.
void VortiqAudioProcessorEditor::syncLocks()
{
    // Clears the requests together with the locks, so one request is not served again by a later
    // widget or on the next tick.
    const auto unlockEverything = [this]
    {
        for (auto* knob : filmStripKnobs)
            knob->locked = knob->unlockAllRequested = false;
        for (auto* button : imageButtons)
            button->locked = button->unlockAllRequested = false;
    };

    for (int i = filmStripKnobs.size(); --i >= 0;)
    {
        auto* knob = filmStripKnobs[i];
        // Handled before this knob's slot is written, so the slot gets the cleared flag. Slots
        // written earlier in the pass follow on the next tick: with three knobs and a request from
        // knob 1, that is knob 2.
        if (knob->unlockAllRequested)
            unlockEverything();
        processor.parameterLocks[(size_t)knob->parameterIndex] = knob->locked ? 1 : 0;
    }

    for (int i = imageButtons.size(); --i >= 0;)
    {
        auto* button = imageButtons[i];
        if (button->unlockAllRequested)
            unlockEverything();
        processor.parameterLocks[(size_t)button->parameterIndex] = button->locked ? 1 : 0;
    }
}

void VortiqAudioProcessorEditor::refreshControls()
{
    pluginVersion.setText (versionLine(), juce::dontSendNotification);
    powerLed->setValue (processor.powerParam->getValue(), juce::dontSendNotification);

    footswitch.setSwitchState (processor.powerParam->getValue() != 0.0f);

    // Buttons tell screen readers of a new state themselves; sliders only when they send
    // notifications, so a value from the host or a preset is announced here.
    const auto wasSynced = syncButton->getToggleState();
    hqButton->setToggleState (processor.hqParam->getValue() >= 0.5f, juce::dontSendNotification);
    syncButton->setToggleState (processor.syncParam->getValue() > 0.5f, juce::dontSendNotification);
    vintageButton->setToggleState (processor.vintageParam->getValue() > 0.5f, juce::dontSendNotification);
    // Compared with the state read before the update: a change of sync makes the speed slider
    // announce itself even if its value is the same.
    const auto speedTextChanged = syncButton->getToggleState() != wasSynced;

    for (auto* slider : { (juce::Slider*)speedSlider.get(), (juce::Slider*)inputGainKnob.get(), (juce::Slider*)outputGainKnob.get(), (juce::Slider*)mixKnob.get() })
    {
        const auto value = (double)parameterFor (slider)->getValue();
        // Must be worked out before setValue, which brings the slider to the parameter's value.
        // With 0.25 on the slider and 0.5 in the parameter, this tick announces the change and
        // later ones have nothing new to tell.
        const auto announce = value != slider->getValue() || (slider == speedSlider.get() && speedTextChanged);
        slider->setValue (value, juce::dontSendNotification);

        // The handler can be null, for instance while the slider is in no window.
        if (auto* handler = announce ? slider->getAccessibilityHandler() : nullptr)
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    }

    const auto caption = [] (juce::Label& label, const halvane::HV_ColorKnob& knob, const HV_NewFloatParameter& param, const char* restingText)
    {
        label.setText (knob.isAdjusting ? param.getText (param.getValue(), 2) : juce::String (restingText), juce::dontSendNotification);
    };

    caption (inputGainLabel, *inputGainKnob, *processor.inputGainParam, "IN");
    caption (outputGainLabel, *outputGainKnob, *processor.outputGainParam, "OUT");
    caption (mixLabel, *mixKnob, *processor.mixParam, "MIX");
}

void VortiqAudioProcessorEditor::timerCallback()
{
    // A program or a state the host loaded meanwhile names its own preset.
    if (processor.hostPresetLoads != shownHostPresetLoads)
    {
        // A count rather than a flag: going from 2 to 4 between ticks means two loads but a single
        // update of the display.
        shownHostPresetLoads = processor.hostPresetLoads;
        showProcessorPreset();
    }

    syncLocks();
    refreshControls();
    newsHandOver.step (processor.newsFeed, *newsComponent);
    PendingRepaints::flush();
}
