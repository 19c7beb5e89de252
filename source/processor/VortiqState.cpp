#include "VortiqAudioProcessor.h"

namespace
{
juce::String stateKey (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getName (256).removeCharacters (" ");
}
} // namespace

void VortiqAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement element ("Vortiq_Preset");
    writeStateXml (element);
    copyXmlToBinary (element, destData);
}

void VortiqAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    lastSetStateTime = juce::Time::getMillisecondCounter();

    if (data == nullptr)
        return;

    if (const auto element = getXmlFromBinary (data, sizeInBytes))
        applyStateXml (*element);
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
    }
}

void VortiqAudioProcessor::applyStateXml (const juce::XmlElement& element)
{
    stateRestoredBeforeFirstPrepare = firstPrepare;

    if (! element.getTagName().equalsIgnoreCase ("Vortiq_Preset"))
        return;

    presetName = element.getStringAttribute ("presetName");

    if (! presetFileMode && juce::Time::getMillisecondCounter() - lastSetStateTime < 200)
    {
        if (const int width = element.getIntAttribute ("CurrentWidth"); width >= 1)
            editorWidth = width;
        if (const int height = element.getIntAttribute ("CurrentHeight"); height >= 1)
            editorHeight = height;
    }

    for (auto* parameter : getParameters())
    {
        const auto key = stateKey (*parameter);
        const float fallback = parameter->getDefaultValue();
        auto v = element.hasAttribute (key) ? static_cast<float> (element.getDoubleAttribute (key)) : fallback;

        // Stored values reach the engine's table lookups, so they are kept within [0, 1].
        v = std::isnan (v) ? fallback : juce::jlimit (0.0f, 1.0f, v);

        if (parameterLocks[static_cast<size_t> (parameter->getParameterIndex())] == 0)
        {
            parameter->setValue (v);
            parameter->sendValueChangedMessageToListeners (v);
        }
    }
}

void VortiqAudioProcessor::loadPresetFile (const juce::String& path)
{
    const juce::File file (path);

    if (! file.existsAsFile())
        return;

    if (const auto element = juce::XmlDocument::parse (file))
        if (element->getTagName().equalsIgnoreCase ("Vortiq_Preset"))
            applyStateXml (*element);
}
