#pragma once

#include "ExtrasAccess.h"
#include "HostDrivenMessageLoop.h"
#include "HostWindow.h"
#include "UiExtras.h"
#include "processor/VortiqAudioProcessor.h"

#include <lv2/ui/ui.h>

#include <array>

/** One open LV2 user interface: the pedal editor on a processor of its own that never plays.
    That processor mirrors the plug-in instance through the host alone: port events bring the
    parameters in, port writes take the editor's changes out, and the extras travel as atom
    messages, so the user interface works whether the host runs it in its own process or not. */
class Lv2Ui : private juce::AudioProcessorParameter::Listener,
              private juce::ComponentListener
{
public:
    struct HostFunctions
    {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        const LV2UI_Resize* resize = nullptr; // optional
        const LV2UI_Touch* touch = nullptr;   // optional
        // Both or neither: the instance, where the host runs it in its own process.
        LV2_Handle instance = nullptr;
        const ExtrasAccess* extrasAccess = nullptr;
    };

    /** With the instance at hand the editor opens with its extras at once and hands its own
        changes straight back; otherwise both travel through the ports. */
    Lv2Ui (const HostFunctions& host, const LV2_URID_Map& map, void* parentWindow);
    ~Lv2Ui() override;

    /** The X11 window the host embeds. */
    void* getWidget();

    void portEvent (uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);
    void idle();
    /** The host's resize request: the editor fills the window as far as its aspect ratio and
        limits allow. */
    void resize (int width, int height);

    /** Before the instance answers the first request, the editor waits this many idle calls
        (about half a second at the usual 30 Hz), then opens with what it has. */
    static constexpr int idleCallsBeforeOpeningAnyway = 15;

private:
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int index, bool gestureIsStarting) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    void followHostWindow();
    void fitEditorIntoHolder();
    void openEditor();
    void closeEditor();
    void writeParameter (int index, float normalisedValue);
    void sendChangedParameters();
    void sendChangedExtras();
    void sendAtom (const LV2_Atom& atom);
    void requestExtras();
    void tellHostSize();
    HV_NewFloatParameter& parameter (int index) const;

    juce::SharedResourcePointer<HostDrivenMessageLoop> messageLoop;
    HostFunctions host;
    UiMessageUrids urids;
    LV2_Atom_Forge forge{};
    VortiqAudioProcessor processor;
    // Shown alone until the instance's extras arrive and the editor opens.
    struct Holder : juce::Component
    {
        void paint (juce::Graphics&) override;
    } holder;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    // The normalised value last heard from or written to each port.
    std::array<float, 8> portValues{};
    HostWindow hostWindow;
    std::optional<juce::Point<int>> lastHostWindowSize;
    UiExtras sentExtras;
    int idleCallsWaiting = 0;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lv2Ui)
};
