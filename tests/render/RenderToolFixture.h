/*
 * Gives a render test a folder of its own, in which it writes input files, starts the renderer as
 * a child process and reads the result back. SetUp creates the folder and TearDown deletes it with
 * its contents, so paths from file are of use only within one test. run returns the exit code with
 * the text printed, and open and readAll bring a rendered file into memory.
 */
#pragma once

// Runs the built vortiq-render the way a user does, on real files in a temporary folder.

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace render_testing
{
struct RunResult
{
    // Stays at -1 when the process could not be started, so neither a success nor an ordinary
    // failure is reported.
    int exitCode = -1;
    juce::String output;
};

class RenderTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.createDirectory();
    }
    void TearDown() override
    {
        folder.deleteRecursively();
    }

    RunResult run (const juce::StringArray& args)
    {
        juce::StringArray command{ VORTIQ_RENDER_PATH };
        command.addArray (args);
        juce::ChildProcess process;
        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return {};
        // The output has to be read before waiting: a child that fills the pipe would block and
        // never finish.
        auto text = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        return { static_cast<int> (process.getExitCode()), text };
    }

    juce::File file (const juce::String& name) const
    {
        return folder.getChildFile (name);
    }

    /** What the renderer's temporary output files would be called: OUT's name, "_temp" and a number. */
    juce::Array<juce::File> temporaryFiles() const
    {
        return folder.findChildFiles (juce::File::findFiles, false, "*_temp*");
    }

    static void writeAudio (const juce::File& target, juce::AudioFormat& format, const juce::AudioBuffer<float>& audio, double sampleRate, int bits)
    {
        target.deleteFile(); // an output stream appends to what is there
        auto stream = target.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (audio.getNumChannels()), bits, {}, 0));
        ASSERT_NE (writer, nullptr);
        // The writer owns the stream only once it has been created, so ownership is given up after
        // the null check.
        stream.release();
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    static std::unique_ptr<juce::AudioFormatReader> open (const juce::File& source)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (source));
    }

    static juce::AudioBuffer<float> readAll (juce::AudioFormatReader& reader)
    {
        juce::AudioBuffer<float> audio (static_cast<int> (reader.numChannels), static_cast<int> (reader.lengthInSamples));
        reader.read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-render-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), {});
};
} // namespace render_testing

using render_testing::RenderTool;
