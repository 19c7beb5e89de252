// The LV2 shell: plain control and audio ports and no required host features, so that every LV2
// host, down to the command-line ones, can run the processor.

#include "ExtrasAccess.h"
#include "Lv2Ports.h"
#include "Lv2StateInput.h"
#include "Lv2Transport.h"
#include "Lv2UiLink.h"
#include "Lv2Uris.h"
#include "ProcessorExtras.h"

#include "processor/VortiqAudioProcessor.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr const char* chunkTypeUri = "http://lv2plug.in/ns/ext/atom#Chunk";
constexpr const char* stringTypeUri = "http://lv2plug.in/ns/ext/atom#String";

// Longer host blocks are processed in the processor's own largest pieces, so run() never
// allocates and the copy buffer costs no more memory than the processor's.
constexpr int maximumBlockSize = VortiqAudioProcessor::largestPiece;

struct Lv2Instance
{
    Lv2Instance (double rate, const LV2_URID_Map* map) :
        sampleRate (rate),
        uiLink (map),
        transport (map)
    {
        processor.setPlayHead (&transport.playHead);
        if (map != nullptr)
        {
            stateKey = map->map (map->handle, Lv2Uris::stateKey);
            chunkType = map->map (map->handle, chunkTypeUri);
            presetKey = map->map (map->handle, Lv2Uris::presetKey);
            stringType = map->map (map->handle, stringTypeUri);
        }
        uiLink.replace (ProcessorExtras::extrasOf (processor));
    }

    void applyControlPorts()
    {
        const auto& parameters = processor.getParameters();
        for (uint32_t i = 0; i < Lv2Ports::numParameters; ++i)
        {
            if (controls[i] == nullptr || *controls[i] == lastPortValues[i])
                continue;

            lastPortValues[i] = *controls[i];
            auto* parameter = static_cast<HV_NewFloatParameter*> (parameters[static_cast<int> (i)]);
            parameter->setValueNotifyingHost (parameter->range.convertTo0to1 (*controls[i]));
        }
    }

    // The values the host holds in its ports. A host that runs the plug-in only while it plays
    // may save before run() has taken them in; they are what it shows, so they are what is saved.
    // Once run() has taken them, the parameters hold them: the ports are then the audio thread's
    // to read, since the host may write them there while a save runs.
    std::array<float, Lv2Ports::numParameters> portValues() const
    {
        std::array<float, Lv2Ports::numParameters> values{};
        const auto& parameters = processor.getParameters();
        const bool portsTakenIn = hasRun.load (std::memory_order_acquire);

        for (uint32_t i = 0; i < Lv2Ports::numParameters; ++i)
        {
            auto* parameter = static_cast<HV_NewFloatParameter*> (parameters[static_cast<int> (i)]);
            const bool known = ! portsTakenIn && controls[i] != nullptr && std::isfinite (*controls[i]);
            values[i] = known ? parameter->range.convertTo0to1 (parameter->range.getRange().clipValue (*controls[i])) : parameter->getValue();
        }

        return values;
    }

    void run (uint32_t numSamples)
    {
        applyControlPorts();
        hasRun.store (true, std::memory_order_release);
        uiLink.run();
        processor.followHostTempo.store (uiLink.inForce().followHostTempo, std::memory_order_relaxed);
        transport.read (control, numSamples, sampleRate);

        const int numChannels = 2;
        const float* inputs[] = { audioIn[0], audioIn[1] };
        float* outputs[] = { audioOut[0], audioOut[1] };

        for (uint32_t start = 0; start < numSamples; start += maximumBlockSize)
        {
            const auto n = static_cast<int> (std::min<uint32_t> (maximumBlockSize, numSamples - start));

            // Hosts may hand the same memory as input and output; the copy makes that harmless.
            for (int c = 0; c < numChannels; ++c)
                buffer.copyFrom (c, 0, inputs[c] + start, n);

            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, n);
            processor.processBlock (block, midi);

            for (int c = 0; c < numChannels; ++c)
                std::memcpy (outputs[c] + start, buffer.getReadPointer (c), sizeof (float) * static_cast<size_t> (n));

            transport.advance (static_cast<uint32_t> (n), sampleRate);
        }

        if (latencyOut != nullptr)
            *latencyOut = static_cast<float> (processor.latencyPublisher.recordedSamples());
    }

    double sampleRate;
    VortiqAudioProcessor processor;
    juce::AudioBuffer<float> buffer{ 2, maximumBlockSize };
    juce::MidiBuffer midi;
    std::array<const float*, Lv2Ports::numParameters> controls{};
    std::array<float, Lv2Ports::numParameters> lastPortValues{};
    float* latencyOut = nullptr;
    std::atomic<bool> hasRun{ false };
    const float* audioIn[2]{};
    float* audioOut[2]{};
    Lv2UiLink uiLink;
    const LV2_Atom_Sequence* control = nullptr;
    Lv2Transport transport;
    LV2_URID stateKey = 0;
    LV2_URID chunkType = 0;
    LV2_URID presetKey = 0;
    LV2_URID stringType = 0;
};

const LV2_URID_Map* findUridMap (const LV2_Feature* const* features)
{
    for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp ((*f)->URI, LV2_URID__map) == 0)
            return static_cast<const LV2_URID_Map*> ((*f)->data);
    return nullptr;
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    return new Lv2Instance (sampleRate, findUridMap (features));
}

void connectPort (LV2_Handle handle, uint32_t port, void* data)
{
    auto& instance = *static_cast<Lv2Instance*> (handle);

    if (port < Lv2Ports::numParameters)
        instance.controls[port] = static_cast<const float*> (data);
    else if (port == Lv2Ports::latency)
        instance.latencyOut = static_cast<float*> (data);
    else if (port == Lv2Ports::inputLeft || port == Lv2Ports::inputRight)
        instance.audioIn[port - Lv2Ports::inputLeft] = static_cast<const float*> (data);
    else if (port == Lv2Ports::outputLeft || port == Lv2Ports::outputRight)
        instance.audioOut[port - Lv2Ports::outputLeft] = static_cast<float*> (data);
    else if (port == Lv2Ports::control)
    {
        instance.control = static_cast<const LV2_Atom_Sequence*> (data);
        instance.uiLink.connectControl (data);
    }
    else if (port == Lv2Ports::notify)
        instance.uiLink.connectNotify (data);
}

void activate (LV2_Handle handle)
{
    auto& instance = *static_cast<Lv2Instance*> (handle);
    instance.processor.setRateAndBufferSizeDetails (instance.sampleRate, maximumBlockSize);
    instance.processor.prepareToPlay (instance.sampleRate, maximumBlockSize);
    // The first prepare restores defaults; the ports then carry the host's values in again.
    instance.lastPortValues.fill (std::numeric_limits<float>::quiet_NaN());
    instance.hasRun = false;
}

void run (LV2_Handle handle, uint32_t numSamples)
{
    static_cast<Lv2Instance*> (handle)->run (numSamples);
}

void deactivate (LV2_Handle handle)
{
    static_cast<Lv2Instance*> (handle)->processor.releaseResources();
}

void cleanup (LV2_Handle handle)
{
    delete static_cast<Lv2Instance*> (handle);
}

LV2_State_Status saveState (LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle stateHandle, uint32_t, const LV2_Feature* const*)
{
    auto& instance = *static_cast<Lv2Instance*> (handle);
    if (instance.stateKey == 0)
        return LV2_STATE_ERR_NO_FEATURE;

    // The editor's name and size go into the same blob as in the other formats.
    ProcessorExtras::apply (instance.uiLink.current(), instance.processor);
    juce::MemoryBlock blob;
    instance.processor.getStateInformation (blob, instance.portValues());
    return store (stateHandle, instance.stateKey, blob.getData(), blob.getSize(), instance.chunkType, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status restoreState (LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle stateHandle, uint32_t, const LV2_Feature* const*)
{
    auto& instance = *static_cast<Lv2Instance*> (handle);
    if (instance.stateKey == 0)
        return LV2_STATE_ERR_NO_FEATURE;

    const auto chunk = Lv2StateInput::retrieve (retrieve, stateHandle, instance.stateKey, instance.chunkType);
    // The bundle's presets carry no host state, only the preset's text.
    const auto preset = chunk.has_value() ? std::nullopt : Lv2StateInput::retrieve (retrieve, stateHandle, instance.presetKey, instance.stringType);
    if (! chunk.has_value() && ! preset.has_value())
        return LV2_STATE_ERR_NO_PROPERTY;

    // The restored name and size land on top of the extras the user interface last sent.
    ProcessorExtras::apply (instance.uiLink.current(), instance.processor);
    if (chunk.has_value())
        instance.processor.setStateInformation (chunk->data, chunk->size);
    else if (instance.processor.loadPresetText (preset->data, static_cast<size_t> (preset->size)))
        instance.processor.presetIndex = -1.0f; // the editor finds the preset in its list by name
    else
        return LV2_STATE_ERR_UNKNOWN;
    instance.uiLink.replace (ProcessorExtras::extrasOf (instance.processor));
    // The host's port values stay the ones in force, restored or not.
    instance.lastPortValues.fill (std::numeric_limits<float>::quiet_NaN());
    return LV2_STATE_SUCCESS;
}

UiExtras readExtras (LV2_Handle handle)
{
    return static_cast<Lv2Instance*> (handle)->uiLink.current();
}

void writeExtras (LV2_Handle handle, const UiExtras& extras)
{
    static_cast<Lv2Instance*> (handle)->uiLink.adopt (extras);
}

const void* extensionData (const char* uri)
{
    static const LV2_State_Interface state{ saveState, restoreState };
    static const ExtrasAccess extras{ readExtras, writeExtras };

    if (std::strcmp (uri, LV2_STATE__interface) == 0)
        return &state;
    if (std::strcmp (uri, Lv2Uris::extrasAccess) == 0)
        return &extras;
    return nullptr;
}

const LV2_Descriptor descriptor{ VORTIQ_LV2_URI, instantiate, connectPort, activate, run, deactivate, cleanup, extensionData };
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}
