#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A few seconds of plucked guitar-like chords, so a new user hears the phaser at once. */
juce::AudioBuffer<float> makeDemoSignal (double sampleRate);
