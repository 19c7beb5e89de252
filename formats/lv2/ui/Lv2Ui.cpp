#include "Lv2Ui.h"

#include "Lv2Ports.h"
#include "ProcessorExtras.h"
#include "editor/VortiqAudioProcessorEditor.h"

#include <cmath>

Lv2Ui::Lv2Ui (const HostFunctions& hostFunctions, const LV2_URID_Map& map, void* parentWindow) :
    host (hostFunctions),
    urids (map),
    hostWindow (parentWindow)
{
    lv2_atom_forge_init (&forge, const_cast<LV2_URID_Map*> (&map));

    for (int i = 0; i < (int)Lv2Ports::numParameters; ++i)
    {
        portValues[(size_t)i] = parameter (i).getValue();
        parameter (i).addListener (this);
    }
    sentExtras = ProcessorExtras::extrasOf (processor);

    holder.setOpaque (true);
    holder.setSize (processor.editorWidth, processor.editorHeight);
    holder.addToDesktop (0, parentWindow);
    holder.setVisible (true);
    holder.addComponentListener (this);
    tellHostSize();

    if (host.extrasAccess != nullptr)
    {
        ProcessorExtras::apply (host.extrasAccess->read (host.instance), processor);
        sentExtras = ProcessorExtras::extrasOf (processor);
        openEditor();
        return;
    }

    requestExtras();
}

Lv2Ui::~Lv2Ui()
{
    holder.removeComponentListener (this);
    for (int i = 0; i < (int)Lv2Ports::numParameters; ++i)
        parameter (i).removeListener (this);

    closeEditor();
}

void* Lv2Ui::getWidget()
{
    return holder.getWindowHandle();
}

HV_NewFloatParameter& Lv2Ui::parameter (int index) const
{
    return *static_cast<HV_NewFloatParameter*> (processor.getParameters()[index]);
}

void Lv2Ui::portEvent (uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    if (buffer == nullptr)
        return;

    if (format == 0 && port < Lv2Ports::numParameters && bufferSize == sizeof (float))
    {
        const auto value = *static_cast<const float*> (buffer);
        if (! std::isfinite (value))
            return;

        // Taken in quietly: the host already has the value, and the editor's timer shows it.
        auto& p = parameter ((int)port);
        p.setValue (p.range.convertTo0to1 (p.range.getRange().clipValue (value)));
        portValues[port] = p.getValue();
        return;
    }

    if (format != urids.eventTransfer || port != Lv2Ports::notify || bufferSize < sizeof (LV2_Atom))
        return;

    const auto* atom = static_cast<const LV2_Atom*> (buffer);
    if (atom->size > bufferSize - sizeof (LV2_Atom))
        return;

    if (const auto extras = UiMessages::read (atom, urids))
    {
        ProcessorExtras::apply (*extras, processor);
        sentExtras = ProcessorExtras::extrasOf (processor);
        // The editor reads name, mark, size and locks when it is made, so it is made afresh.
        openEditor();
    }
}

void Lv2Ui::idle()
{
    messageLoop->dispatchPending();

    if (editor == nullptr)
    {
        if (++idleCallsWaiting >= idleCallsBeforeOpeningAnyway)
            openEditor();
        return;
    }

    followHostWindow();
    sendChangedParameters();
    sendChangedExtras();
}

// A size the host gave its window on its own, such as when the user drags the window's frame.
// The size first seen is the host's starting point, and a size the editor asked for comes back
// as the holder's own, so neither moves the editor.
void Lv2Ui::followHostWindow()
{
    const auto size = hostWindow.size();
    if (! size.has_value() || size == lastHostWindowSize)
        return;

    const bool firstLook = ! lastHostWindowSize.has_value();
    lastHostWindowSize = size;

    if (! firstLook)
        holder.setSize (size->x, size->y);
}

// Whoever sized the holder (the host through its window, through the holder's own window, as
// suil does, or through the resize interface), the editor fills as much of it as its ratio and
// limits allow, centred, with the background colour around it.
void Lv2Ui::fitEditorIntoHolder()
{
    const juce::ScopedValueSetter<bool> fitting (layingOut, true);
    const double ratio = VortiqAudioProcessorEditor::sizeRatio();
    const int width = juce::jmin (holder.getWidth(), juce::roundToInt (holder.getHeight() * ratio));
    editor->setBoundsConstrained ({ 0, 0, width, juce::roundToInt (width / ratio) });
    editor->setTopLeftPosition (juce::jmax (0, (holder.getWidth() - editor->getWidth()) / 2), juce::jmax (0, (holder.getHeight() - editor->getHeight()) / 2));
    holder.repaint();
}

void Lv2Ui::openEditor()
{
    closeEditor();

    editor.reset (processor.createEditorIfNeeded());
    if (editor == nullptr)
        return;

    holder.addAndMakeVisible (*editor);
    editor->setTopLeftPosition (0, 0);
    editor->addComponentListener (this);
    {
        const juce::ScopedValueSetter<bool> sizing (layingOut, true);
        holder.setSize (editor->getWidth(), editor->getHeight());
    }
    tellHostSize();
}

void Lv2Ui::Holder::paint (juce::Graphics& g)
{
    g.fillAll (VortiqAudioProcessorEditor::backgroundColour);
}

// The processor forgets its editor first, as every plug-in wrapper does.
void Lv2Ui::closeEditor()
{
    if (editor == nullptr)
        return;

    editor->removeComponentListener (this);
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

void Lv2Ui::resize (int width, int height)
{
    if (editor == nullptr)
        return;

    holder.setSize (width, height);

    // Below the editor's limits the holder keeps what the editor needs, and the host learns it.
    if (editor->getRight() > width || editor->getBottom() > height)
    {
        const juce::ScopedValueSetter<bool> sizing (layingOut, true);
        holder.setSize (juce::jmax (width, editor->getRight()), juce::jmax (height, editor->getBottom()));
        tellHostSize();
    }
}

void Lv2Ui::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (! wasResized || layingOut || editor == nullptr)
        return;

    if (&component == &holder)
    {
        fitEditorIntoHolder();
        return;
    }

    // The editor's own resize (its size menu or corner): the holder takes its size and the host
    // is asked for it.
    const juce::ScopedValueSetter<bool> sizing (layingOut, true);
    editor->setTopLeftPosition (0, 0);
    holder.setSize (editor->getWidth(), editor->getHeight());
    tellHostSize();
}

void Lv2Ui::tellHostSize()
{
    if (host.resize != nullptr && host.resize->ui_resize != nullptr)
        host.resize->ui_resize (host.resize->handle, holder.getWidth(), holder.getHeight());
}

// The editor also re-sends values it merely shows (a knob built at its value); the host hears
// only real changes.
void Lv2Ui::parameterValueChanged (int index, float newValue)
{
    if (juce::isPositiveAndBelow (index, (int)Lv2Ports::numParameters) && newValue != portValues[(size_t)index])
        writeParameter (index, newValue);
}

void Lv2Ui::parameterGestureChanged (int index, bool gestureIsStarting)
{
    if (! juce::isPositiveAndBelow (index, (int)Lv2Ports::numParameters))
        return;

    // The last value of a drag reaches the host before the drag ends.
    if (! gestureIsStarting)
        sendChangedParameters();

    if (host.touch != nullptr && host.touch->touch != nullptr)
        host.touch->touch (host.touch->handle, (uint32_t)index, gestureIsStarting);
}

void Lv2Ui::writeParameter (int index, float normalisedValue)
{
    portValues[(size_t)index] = normalisedValue;
    const float value = parameter (index).range.convertFrom0to1 (normalisedValue);
    host.write (host.controller, (uint32_t)index, sizeof (float), 0, &value);
}

// Preset loads set the parameters without telling listeners; what differs from the ports
// goes out here.
void Lv2Ui::sendChangedParameters()
{
    for (int i = 0; i < (int)Lv2Ports::numParameters; ++i)
        if (parameter (i).getValue() != portValues[(size_t)i])
            writeParameter (i, parameter (i).getValue());
}

void Lv2Ui::sendChangedExtras()
{
    const auto extras = ProcessorExtras::extrasOf (processor);
    if (extras == sentExtras)
        return;

    // Straight to an instance at hand: a host that does not run it while stopped would deliver
    // a message only once it plays, and would save a project without it meanwhile.
    if (host.extrasAccess != nullptr)
    {
        host.extrasAccess->write (host.instance, extras);
        sentExtras = extras;
        return;
    }

    alignas (LV2_Atom) std::array<uint8_t, 2048> buffer;
    lv2_atom_forge_set_buffer (&forge, buffer.data(), buffer.size());
    if (UiMessages::write (forge, urids, extras))
    {
        sendAtom (*reinterpret_cast<const LV2_Atom*> (buffer.data()));
        sentExtras = extras;
    }
}

void Lv2Ui::requestExtras()
{
    alignas (LV2_Atom) std::array<uint8_t, 64> buffer;
    lv2_atom_forge_set_buffer (&forge, buffer.data(), buffer.size());
    if (UiMessages::writeRequest (forge, urids))
        sendAtom (*reinterpret_cast<const LV2_Atom*> (buffer.data()));
}

void Lv2Ui::sendAtom (const LV2_Atom& atom)
{
    host.write (host.controller, Lv2Ports::control, (uint32_t)(sizeof (LV2_Atom) + atom.size), urids.eventTransfer, &atom);
}
