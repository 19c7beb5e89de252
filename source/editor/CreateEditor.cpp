#include "VortiqAudioProcessorEditor.h"

// Defined beside the editor rather than with the processor, so that the processor's own files
// never depend on the user interface.
juce::AudioProcessorEditor* VortiqAudioProcessor::createEditor()
{
    return new VortiqAudioProcessorEditor (*this);
}
