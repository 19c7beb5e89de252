#pragma once

#include "processor/VortiqAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{
/** Folder under the build tree where the run leaves a picture of every widget and bitmap. */
juce::File snapshotFolder();
void saveSnapshot (const juce::Image&, const juce::String& name);

/** Paints a component and its children into a fresh ARGB image of its size. */
juce::Image render (juce::Component&);

/** A mouse event aimed at a component, for calling its handlers directly. */
juce::MouseEvent mouseEvent (juce::Component&, juce::ModifierKeys, int numberOfClicks = 1);

/** Sets the modifier state that widgets read with ModifierKeys::getCurrentModifiers(). */
struct ScopedCurrentModifiers
{
    explicit ScopedCurrentModifiers (juce::ModifierKeys);
    ~ScopedCurrentModifiers();

    juce::ModifierKeys previous;
};

/** A top-level window driven through its peer, so JUCE's own mouse tracking sees real presses
    (needed where a widget asks whether a button is held on it). */
class DesktopWindow
{
public:
    explicit DesktopWindow (juce::Component& content);
    ~DesktopWindow();

    void press (juce::Point<float> position, juce::ModifierKeys buttons);
    void release (juce::Point<float> position);

private:
    juce::Component& content;
    juce::int64 time = 0;
};

/** A parent that counts the wheel events its children let through. */
struct WheelCountingParent : juce::Component
{
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override
    {
        ++wheelEvents;
    }

    int wheelEvents = 0;
};

/** Colours compared channel by channel, allowing for premultiplied rounding. */
bool closeTo (juce::Colour actual, juce::Colour expected, int tolerance = 2);

/** Returns whether any pop-up menu was open, closing them all. */
bool closeOpenMenus();

/** The processor supplies the real parameters the knobs bind to. */
struct ProcessorFixture
{
    VortiqAudioProcessor processor;
};

} // namespace widgettest
