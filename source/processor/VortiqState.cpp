#include "VortiqAudioProcessor.h"

#include "FactoryPrograms.h"
#include "StartupPreset.h"
#include "StateElement.h"
#include "XmlInput.h"

namespace
{
juce::String stateKey (const juce::AudioProcessorParameter& parameter)
{
    // The attribute name is the display name without spaces, so "Input Gain" is stored as
    // "InputGain". Renaming a parameter therefore makes existing states fall back to its default.
    return parameter.getName (256).removeCharacters (" ");
}
} // namespace

void VortiqAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement element (StateElement::tagName);
    writeStateXml (element);
    copyXmlToBinary (element, destData);
}

void VortiqAudioProcessor::getStateInformation (juce::MemoryBlock& destData, const std::array<float, 8>& normalisedValues)
{
    juce::XmlElement element (StateElement::tagName);
    writeStateXml (element);

    // Setting an attribute that exists replaces it, so these values overwrite the live ones just
    // written while the rest of the state stays. The array must follow the order in which the
    // parameters were added.
    for (auto* parameter : getParameters())
        element.setAttribute (stateKey (*parameter), static_cast<double> (normalisedValues[static_cast<size_t> (parameter->getParameterIndex())]));

    copyXmlToBinary (element, destData);
}

void VortiqAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    lastSetStateTime = juce::Time::getMillisecondCounter();

    if (const auto element = XmlInput::unwrapStateBlob (data, sizeInBytes))
    {
        applyStateXml (*element);

        if (StateElement::hasStateTag (*element))
        {
            // Older states do not say; the mark then stays as it was.
            if (element->hasAttribute ("presetModified"))
                settings->presetModified = element->getIntAttribute ("presetModified") != 0;

            // Older states were made before the option existed, when the tempo was never followed.
            followHostTempo = element->getIntAttribute ("followHostTempo") != 0;

            takeHostLoad (element->getIntAttribute ("factoryProgram", -1));
        }
    }
    // A host's preset file holds a preset file's text, which loads as that file does, leaving
    // this instance's size and options alone.
    else if (sizeInBytes > 0 && loadPresetText (data, static_cast<size_t> (sizeInBytes)))
    {
        takeHostLoad (-1);
    }
}

// What the host loaded is its program from now on, and an open editor shows it. Older states
// and preset files name no program; a factory preset's name still says which.
void VortiqAudioProcessor::takeHostLoad (int storedProgram)
{
    const auto named = FactoryPrograms::indexOfPreset (presetName);
    if (juce::isPositiveAndBelow (storedProgram, FactoryPrograms::count()))
        factoryProgram = storedProgram;
    else if (named >= 0)
        factoryProgram = named;

    pendingProgram = -1;
    ++hostPresetLoads;
}

void VortiqAudioProcessor::writeStateXml (juce::XmlElement& element)
{
    element.setAttribute ("presetName", presetName);
    element.setAttribute ("majorVersion", 1);
    element.setAttribute ("minorVersion", 0);
    element.setAttribute ("revisionVersion", 0);

    for (auto* parameter : getParameters())
        element.setAttribute (stateKey (*parameter), static_cast<double> (parameter->getValue()));

    if (! presetFileMode)
    {
        element.setAttribute ("CurrentWidth", editorWidth);
        element.setAttribute ("CurrentHeight", editorHeight);
        // A project reopens with the preset's "*" as it was left; a preset file is never modified.
        element.setAttribute ("presetModified", settings->presetModified ? 1 : 0);
        element.setAttribute ("followHostTempo", followHostTempo ? 1 : 0);
        element.setAttribute ("factoryProgram", factoryProgram);
    }
}

void VortiqAudioProcessor::applyStateXml (const juce::XmlElement& element)
{
    stateRestoredBeforeFirstPrepare = firstPrepare;

    if (! StateElement::hasStateTag (element))
        return;

    presetName = element.getStringAttribute ("presetName");

    // The unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to
    // 10 it gives 16. A preset file loaded by the user long after the last host state thus leaves
    // the editor size alone.
    if (! presetFileMode && juce::Time::getMillisecondCounter() - lastSetStateTime < 200)
    {
        editorWidth = StateElement::readEditorDimension (element, "CurrentWidth", editorWidth);
        editorHeight = StateElement::readEditorDimension (element, "CurrentHeight", editorHeight);
    }

    for (auto* parameter : getParameters())
    {
        // A missing attribute gives the parameter's default, not its current value, so the result
        // does not depend on what was set before.
        const auto v = StateElement::readParameterValue (element, stateKey (*parameter), parameter->getDefaultValue());

        // A non-zero lock keeps the current value, whatever the state holds.
        if (parameterLocks[static_cast<size_t> (parameter->getParameterIndex())] == 0)
        {
            parameter->setValue (v);
            parameter->sendValueChangedMessageToListeners (v);
        }
    }
}

void VortiqAudioProcessor::loadPresetFile (const juce::String& path)
{
    const auto result = XmlInput::readFile (XmlInput::fileForPath (path));

    if (result.element == nullptr || ! StateElement::hasStateTag (*result.element))
        return;

    applyStateXml (*result.element);

    // A factory preset chosen in the pedal's menu is the host's program from now on.
    const auto program = FactoryPrograms::indexOfFile (settings->presetsPath, path);
    if (program >= 0 && program != factoryProgram)
    {
        factoryProgram = program;
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
    }
}

bool VortiqAudioProcessor::loadPresetText (const void* data, size_t numBytes)
{
    if (numBytes > static_cast<size_t> (XmlInput::maximumFileSize))
        return false;

    const auto element = XmlInput::parseText (data, numBytes);
    if (element == nullptr || ! StateElement::hasStateTag (*element))
        return false;

    // A host state restored just before would otherwise let a size in the text through.
    const juce::ScopedValueSetter<bool> asPresetFile (presetFileMode, true);
    applyStateXml (*element);
    settings->presetModified = false;
    return true;
}

bool VortiqAudioProcessor::savePresetFile (const juce::File& file)
{
    // Writing goes through a temporary file that then replaces the target, which would remove
    // an empty folder of the same name.
    if (file == juce::File() || file.isDirectory())
        return false;

    // Set before writing, so that the file carries its own name.
    presetName = file.getFileNameWithoutExtension();

    juce::XmlElement element (StateElement::tagName);
    presetFileMode = true;
    writeStateXml (element);
    presetFileMode = false;

    return element.writeTo (file);
}

void VortiqAudioProcessor::loadStartupPreset()
{
    const auto file = StartupPreset::find (settings->presetsPath);

    if (file != juce::File())
    {
        // The preset's own name replaces this when it is applied; if the file cannot be parsed,
        // the name stays empty.
        presetName.clear();
        loadPresetFile (file.getFullPathName());
    }
}
