#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** One --set request: a parameter ID and the normalised value it takes. */
struct ParameterSetting
{
    juce::String parameterID;
    float normalisedValue = 0.0f;
};

/** The renderer's command line, parsed and checked. */
struct RenderOptions
{
    juce::File input;
    juce::File output;
    std::vector<ParameterSetting> settings;
    juce::File presetFile; // applied before the --set values
    juce::File stateFile;  // a host state blob, applied before the --set values
    int blockSize = 512;
    std::optional<double> sampleRate;
    /** Renders as a host whose transport plays at this tempo, with the tempo followed. */
    std::optional<double> bpm;
    double startBeat = 0.0; // song position of the first sample, in quarter notes

    bool hasInput() const
    {
        return input != juce::File();
    }
};

/** What a --set value may be: the parameter's ID, its natural range and its unit. */
struct ParameterDescription
{
    juce::String parameterID;
    float start = 0.0f;
    float end = 1.0f;
    juce::String unit;
    bool isSwitch = false;
};

/** Parses the arguments after the program name. On failure returns nothing and fills error
    with a one-line message. */
std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args,
                                                 const std::vector<ParameterDescription>& parameters,
                                                 juce::String& error);

/** Turns "0.5", "-6dB", "50%" or "on" into a normalised value for the given parameter. */
std::optional<float> parseParameterValue (const juce::String& text, const ParameterDescription& parameter, juce::String& error);

extern const char* const renderUsage;
extern const char* const renderHelp;
