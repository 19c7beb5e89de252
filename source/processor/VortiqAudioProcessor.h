#pragma once

#include "HV_NewFloatParameter.h"
#include "HostTransport.h"
#include "LatencyPublisher.h"
#include "PluginSettings.h"
#include "dsp/DiodeClipperTable.h"
#include "dsp/DryDelayLine.h"
#include "dsp/HalfBandOversampler.h"
#include "dsp/PhaserChannel.h"
#include "dsp/SwitchFade.h"
#include "dsp/TempoDivisions.h"
#include "dsp/ValueGlide.h"
#include "dsp/WetGains.h"
#include "newsfeed/HV_NewsfeedProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

/** The object the host talks to: identity, buses, parameters and the phaser engine. */
class VortiqAudioProcessor : public juce::AudioProcessor,
                             private juce::AsyncUpdater
{
public:
    VortiqAudioProcessor();
    ~VortiqAudioProcessor() override;

    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    bool canAddBus (bool isInput) const override;
    bool canRemoveBus (bool isInput) const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool isMidiEffect() const override;
    void reset() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    /** The state as it would be with these parameter values, which a host may hold while the
        processor has not yet taken them in. */
    void getStateInformation (juce::MemoryBlock& destData, const std::array<float, 8>& normalisedValues);
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    std::unique_ptr<PluginSettings> settings;
    float presetIndex = 0.0f;
    bool firstPrepare = true;
    bool stateRestoredBeforeFirstPrepare = false;
    juce::String presetName;
    int editorWidth = 700;
    int editorHeight = 540;

    /** The tempo synced rates follow unless the host's is followed. */
    int tempoBpm = 120;
    /** Per instance, kept in the host state but not in presets: with sync on, the sweep follows
        the host's tempo and, while it plays, its song position. */
    std::atomic<bool> followHostTempo{ false };

    /** The factory program the host shows: the last one loaded, from the host's list or the
        pedal's menu. Kept in the host state, so setting it again after a restore loads nothing. */
    int factoryProgram = 0;
    /** Counts the presets and states the host loaded, so an open editor shows their names. */
    int hostPresetLoads = 0;
    /** A program the host set off the message thread, not yet loaded, or -1. */
    std::atomic<int> pendingProgram{ -1 };

    HV_NewFloatParameter* hqParam = nullptr;
    HV_NewFloatParameter* powerParam = nullptr;
    HV_NewFloatParameter* speedParam = nullptr;
    HV_NewFloatParameter* syncParam = nullptr;
    HV_NewFloatParameter* vintageParam = nullptr;
    HV_NewFloatParameter* inputGainParam = nullptr;
    HV_NewFloatParameter* outputGainParam = nullptr;
    HV_NewFloatParameter* mixParam = nullptr;

    juce::StringArray divisionNames;
    float divisionBeats[TempoDivisions::count]{};

    std::array<unsigned char, 100> parameterLocks{};

    bool syncActive = false;
    int divisionIndex = 0;

    float inputGain = 1.0f;
    float outputGain = 1.0f;
    std::atomic<float> powerTarget{ 0.0f };
    ValueGlide powerSmoother{ ValueGlide::Landing::whereStalled };
    ValueGlide mixSmoother{ ValueGlide::Landing::whereStalled };
    /** inputGain and outputGain as the wet path applies them, gliding towards those values. */
    WetGains wetGains;

    juce::AudioBuffer<float> dryBuffer;
    DryDelayLine dryDelayLeft, dryDelayRight;
    double lastSampleRate = 44100.0;
    bool presetFileMode = false;
    std::atomic<bool> parametersChanged{ true };
    juce::uint32 lastSetStateTime = 0;

    std::array<PhaserChannel, 2> channels;
    std::unique_ptr<HalfBandOversampler> oversampler;
    bool hqActive = false;
    halvane::HV_NewsfeedProcessor newsFeed;
    /** The HQ latency: recorded by the audio thread, handed to the host on the message thread. */
    LatencyPublisher latencyPublisher{ *this };

    /** Matched against the news items' tags and sent as their tracking source. */
    static constexpr const char* productIdentifier = "HVNPLGFR04";

    void loadPresetFile (const juce::String& path);
    /** A preset handed over as the text its file holds (from outside, such as an LV2 host's
        preset): applied as loading that file, except that the editor size never changes, and
        with the "*" mark cleared. False, with nothing changed, when the text is not a preset. */
    bool loadPresetText (const void* data, size_t numBytes);
    void writeStateXml (juce::XmlElement& element);
    void applyStateXml (const juce::XmlElement& element);

    /** The editor's save command: names the preset after the file and writes it without the
        editor size. Returns false when the file could not be written. */
    bool savePresetFile (const juce::File& file);

    /** A parameter's value as the engine reads it: a NaN gives the default, the rest is held
        to 0..1. */
    static float engineValue (const HV_NewFloatParameter& parameter, float normalisedValue) noexcept;
    float engineValue (const HV_NewFloatParameter& parameter) const noexcept;

    void prepareEngine (double R) noexcept;
    void updateEngineFromParameters() noexcept;
    void processWet (juce::dsp::AudioBlock<float> block) noexcept;

    /** Longer blocks are processed in pieces of at most this many samples, so the buffers an
        instance keeps stay a few kilobytes whatever block size the host announces. */
    static constexpr int largestPiece = 256;

private:
    void loadStartupPreset();
    void takeHostLoad (int storedProgram);
    void handleAsyncUpdate() override;
    void loadProgram (int index);
    HV_NewFloatParameter* addFloatParameter (const juce::String& id, const juce::String& name, float start, float end, const juce::String& label, float defaultValue);
    void processChannels (juce::dsp::AudioBlock<float> block) noexcept;
    void processChunk (float* const* channelData, int numProcessed, int numSamples) noexcept;
    void processSegment (float* const* channelData, int numProcessed, int numSamples) noexcept;
    void applyParameters() noexcept;
    void applyRate() noexcept;
    void followTransport() noexcept;
    void followHqSwitch() noexcept;
    void switchOversampling() noexcept;
    void blend (float* const* channelData, int numProcessed, int numSamples) noexcept;
    /** Replaces the dry buffer by the dry signal delayed by the oversampler's latency. */
    void delayDry (int numProcessed, int numSamples) noexcept;
    void updateLatency() noexcept;
    const DiodeClipperTable& feedbackTableFor (double R) const noexcept;

    // Both processing rates' tables are found or built at prepare time, so that switching HQ on
    // the audio thread only selects one; they are shared with every other instance.
    std::array<const DiodeClipperTable*, 2> feedbackTables{};
    int preparedBlockSize = 0;
    SwitchFade hqSwitchFade;
    bool heardSinceSetUp = false;

    HostTransport transport;
    float speedInForce = 0.5f;
    float tempoInForce = 120.0f;
    /** The last tempo the host reported that a song can have. */
    double followedTempoBpm = 120.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VortiqAudioProcessor)
};
