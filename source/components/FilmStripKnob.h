/*
 * Declares a rotary slider that keeps its strip image, parameter pointer, value bubble and lock
 * flags together in one component. Input arrives by three routes: the slider's mouse and key
 * overrides, a second keyPressed from the key listener base, and the timer callback. Both text
 * conversions override the slider's own. The settings are public members, so an owner can reach
 * the popup, edit mode and lock state directly.
 */
#pragma once

#include "HV_TextBubble.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvane
{
/** The large rotary control: draws one frame of a pre-rendered strip, shows its value in a
    bubble while hovered, offers the lock menu, and takes a typed value after a
    Shift-double-click. */
class FilmStripKnob : public juce::Slider,
                      public juce::KeyListener,
                      public juce::Timer
{
public:
    class KnobPopupDisplayComponent : public HV_TextBubble
    {
    public:
        using HV_TextBubble::HV_TextBubble;
    };

    FilmStripKnob (juce::Image filmStrip, int numFrames, bool framesHorizontal, juce::AudioProcessorParameter* parameter);
    ~FilmStripKnob() override;

    void setValuePopupEnabled (bool shouldBeEnabled, juce::Component* parentForPopup);
    void showLockMenu();
    static void lockMenuResult (int result, FilmStripKnob* knob);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    // The KeyListener overload, called for components this object is registered on as a listener.
    // JUCE asks a component's listeners before the component's own keyPressed, which is the
    // overload below.
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusLost (FocusChangeType) override;
    void timerCallback() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    int getCurrentFrameIndex();

    std::unique_ptr<KnobPopupDisplayComponent> valuePopup;
    // Not owned, unlike the bubble above, so it has to stay alive for as long as the popup uses
    // it.
    juce::Component* valuePopupParent = nullptr;
    bool valuePopupEnabled = false;
    bool editMode = false;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;
    bool lockMenuEnabled = false;
    bool locked = false;
    bool unlockAllRequested = false;
    int parameterIndex = 0;
    // This member, the next one and the parameter pointer have no default value, so the
    // constructor must set them before anything reads them.
    int numFrames;
    bool framesHorizontal;
    // An Image is a reference-counted handle, so knobs given the same strip share one set of
    // pixels.
    juce::Image filmStrip;
    int frameWidth = 0;
    int frameHeight = 0;
    juce::AudioProcessorParameter* parameter;

private:
    void showValuePopupAndStartTimer();
    void refreshValuePopup();
    bool isTextBoxShown() const;
    void closeTextBox();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripKnob)
};
} // namespace halvane
