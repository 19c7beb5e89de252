/*
 * Sets the processor up with its parameters and settings, answers the host's questions about buses
 * and abilities, and handles the host's program changes. A program change either loads at once or
 * waits in pendingProgram for handleAsyncUpdate; both ways end in loadProgram, which applies the
 * preset's text through loadPresetText. factoryProgram holds the last program loaded and
 * pendingProgram one still waiting, with -1 for none. A state restored in between sets
 * pendingProgram back to -1, which makes the queued callback do nothing.
 */
#include "VortiqAudioProcessor.h"

#include "FactoryPrograms.h"
#include "NewsfeedConfiguration.h"

VortiqAudioProcessor::VortiqAudioProcessor() :
    juce::AudioProcessor (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                              .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The copy needs TempoDivisions::beats to hold no more than TempoDivisions::count entries, the
    // size of divisionBeats.
    divisionNames = juce::StringArray::fromTokens (TempoDivisions::names, "|", "");
    std::copy (std::begin (TempoDivisions::beats), std::end (TempoDivisions::beats), std::begin (divisionBeats));

    settings = std::make_unique<PluginSettings> ("Vortiq", 3);

    oversampler = std::make_unique<HalfBandOversampler> (2);

    // The order of these calls fixes each parameter's index, which parameterLocks and the value
    // array given to getStateInformation are read by. The names matter too: without their spaces
    // they are the attribute keys of stored states, so "Input Gain" is saved as "InputGain".
    hqParam = addFloatParameter ("HQ", "HQ", 0.0f, 1.0f, {}, 0.0f);
    powerParam = addFloatParameter ("BYP", "Power", 0.0f, 1.0f, {}, 1.0f);
    speedParam = addFloatParameter ("SPEED", "Speed", 0.0f, 100.0f, "%", 50.0f);
    syncParam = addFloatParameter ("SYNC", "Sync", 0.0f, 1.0f, {}, 0.0f);
    vintageParam = addFloatParameter ("VINT", "Vintage", 0.0f, 1.0f, {}, 0.0f);
    inputGainParam = addFloatParameter ("IGAIN", "Input Gain", -24.0f, 24.0f, "dB", 0.0f);
    outputGainParam = addFloatParameter ("OGAIN", "Output Gain", -24.0f, 24.0f, "dB", 0.0f);
    mixParam = addFloatParameter ("MIX", "Mix", 0.0f, 100.0f, "%", 100.0f);

    parameterLocks.fill (0);
    firstPrepare = true;
    stateRestoredBeforeFirstPrepare = false;

    // These defaults stand when no startup preset is found.
    for (auto* parameter : getParameters())
    {
        const float v = parameter->getDefaultValue();
        parameter->setValue (v);
        parameter->sendValueChangedMessageToListeners (v);
    }

    // The settings come first because the startup preset is looked up in their presetsPath, and
    // the news feed takes its options and file path from them.
    settings->loadSettings();
    loadStartupPreset();
    presetIndex = 0.0f;

    newsFeed.start (NewsfeedConfiguration::endpointFor (*settings), settings->newsfeedDisabled, settings->settingsPath + "newsfeed.xml", productIdentifier);
}

VortiqAudioProcessor::~VortiqAudioProcessor()
{
    // A program change may still be queued, and its callback must not reach a destroyed processor.
    cancelPendingUpdate();
    newsFeed.stop();
}

HV_NewFloatParameter* VortiqAudioProcessor::addFloatParameter (const juce::String& id,
                                                               const juce::String& name,
                                                               float start,
                                                               float end,
                                                               const juce::String& label,
                                                               float defaultValue)
{
    // The base class owns the parameter once it is added; the returned pointer is only for access.
    auto* parameter = new HV_NewFloatParameter (this, id, name, { start, end }, label, defaultValue);
    addParameter (parameter);
    return parameter;
}

const juce::String VortiqAudioProcessor::getName() const
{
    return "Vortiq";
}

void VortiqAudioProcessor::releaseResources()
{
}

bool VortiqAudioProcessor::canAddBus (bool) const
{
    return false;
}

bool VortiqAudioProcessor::canRemoveBus (bool) const
{
    return false;
}

double VortiqAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool VortiqAudioProcessor::acceptsMidi() const
{
    return false;
}

bool VortiqAudioProcessor::producesMidi() const
{
    return false;
}

bool VortiqAudioProcessor::supportsMPE() const
{
    return false;
}

bool VortiqAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorParameter* VortiqAudioProcessor::getBypassParameter() const
{
    // The host gets no bypass parameter, not even powerParam, whose ID is "BYP".
    return nullptr;
}

bool VortiqAudioProcessor::hasEditor() const
{
    return true;
}

int VortiqAudioProcessor::getNumPrograms()
{
    return FactoryPrograms::count();
}

int VortiqAudioProcessor::getCurrentProgram()
{
    // A waiting program already counts as current: with 0 loaded and 3 waiting, the host reads 3.
    const auto pending = pendingProgram.load();
    return pending >= 0 ? pending : factoryProgram;
}

// Hosts set the program again after restoring a project, so the current one loads nothing: the
// project's own values and its "*" stay.
void VortiqAudioProcessor::setCurrentProgram (int index)
{
    if (index == getCurrentProgram() || ! juce::isPositiveAndBelow (index, FactoryPrograms::count()))
        return;

    // Off the message thread the VST3 wrapper holds the preset's values back for the host and
    // hands them over later, after any state the host restores next, which they would then
    // overwrite; such a host sets a project's program before its state. The program is loaded
    // on the message thread instead, unless a state has come meanwhile.
    const auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages != nullptr && ! messages->isThisTheMessageThread())
    {
        // Stored before the trigger, so the callback finds it. Triggers that come before the
        // callback runs merge into one, and the last index wins.
        pendingProgram = index;
        triggerAsyncUpdate();
        return;
    }

    loadProgram (index);
}

void VortiqAudioProcessor::handleAsyncUpdate()
{
    // Reading and clearing in one step means an index stored just afterwards is kept for the next
    // callback.
    const auto index = pendingProgram.exchange (-1);
    if (index >= 0 && index != factoryProgram)
        loadProgram (index);
}

void VortiqAudioProcessor::loadProgram (int index)
{
    const auto text = FactoryPrograms::presetText (index);
    // Empty or refused text leaves the program number and the load count as they were.
    if (text.isEmpty() || ! loadPresetText (text.getData(), text.getSize()))
        return;

    factoryProgram = index;
    ++hostPresetLoads;
}

const juce::String VortiqAudioProcessor::getProgramName (int index)
{
    return FactoryPrograms::name (index);
}

void VortiqAudioProcessor::changeProgramName (int, const juce::String&)
{
}

bool VortiqAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    // Mono to mono and stereo to stereo pass; mono to stereo does not.
    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VortiqAudioProcessor();
}
