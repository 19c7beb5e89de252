/*
 * Builds a processor with matching input and output layouts, prepares it for playback, and runs a
 * longer buffer through it in place, block by block.
 */
#pragma once

#include "processor/VortiqAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace testing_support
{
/** A processor prepared the way a host prepares it. */
inline std::unique_ptr<VortiqAudioProcessor> makePreparedProcessor (double sampleRate = 48000.0, int blockSize = 512, int numChannels = 2)
{
    auto processor = std::make_unique<VortiqAudioProcessor>();
    // Any count other than 1 gives stereo.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor->setBusesLayout (layout);
    // prepareToPlay does not itself set what getSampleRate and getBlockSize report, so this comes
    // first.
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

inline void processInBlocks (VortiqAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 512 run as 512 and 488.
        const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        processor.processBlock (view, midi);
    }
}
} // namespace testing_support
