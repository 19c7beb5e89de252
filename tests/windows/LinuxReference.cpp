// Writes what the Linux build's VST3 makes of the reference cases (ReferenceCases.h) into a
// folder, for the Windows build's suite to compare with under Wine:
//   vortiq-linux-reference BUNDLE.vst3 FOLDER
// The caller points VORTIQ_ROOT at a root with the factory presets, as the Windows side has.

#include "EnvironmentVariables.h"
#include "ReferenceCases.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: vortiq-linux-reference BUNDLE.vst3 FOLDER" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    folder.createDirectory();
    testing_support::setEnvironmentVariable ("VORTIQ_VST3_BUNDLE", juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getFullPathName().toRawUTF8());

    const auto input = host_support::makeTestSignal (2, reference_cases::numSamples, reference_cases::sampleRate);
    if (! reference_cases::writeWav (reference_cases::inputFile (folder), input))
        return 1;

    for (const auto& c : reference_cases::cases)
    {
        const auto output = reference_cases::process (c, input);
        if (output.getNumSamples() != input.getNumSamples() || ! reference_cases::writeWav (reference_cases::outputFile (folder, c), output))
        {
            std::cerr << "case " << c.name << " failed" << std::endl;
            return 1;
        }
    }

    return 0;
}
