// Runs the built vortiq-render the way a user does, on real files in a temporary folder.

#include "RenderToolFixture.h"

#include "ProcessorFixture.h"
#include "SongTransport.h"
#include "TestSignals.h"

// No input file is named, so the renderer uses its built-in demo and --sr may choose the rate.
TEST_F (RenderTool, RendersTheDemoAsFloatWav)
{
    const auto out = file ("demo.wav");
    const auto result = run ({ out.getFullPathName(), "--sr", "44100" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains (out.getFullPathName()));

    const auto reader = open (out);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    EXPECT_EQ (reader->numChannels, 2u);
    // 132,300 frames, so the demo has to last more than three seconds.
    EXPECT_GT (reader->lengthInSamples, 44100 * 3);

    const auto audio = readAll (*reader);
    // A file of pure silence would pass the header checks above; this one demands audible sound.
    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.05f);
    EXPECT_TRUE (testing_support::isCleanOutput (audio));
}

// Renders a sine from each format and expects the same samples that the processor gives when it
// runs inside the test. AIFF is the mono case, the other two are stereo.
TEST_F (RenderTool, ProcessesEachInputFormatLikeTheProcessorInAHost)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    const struct
    {
        juce::AudioFormat* format;
        const char* name;
        int channels;
    } cases[] = { { &wav, "in.wav", 2 }, { &aiff, "in.aiff", 1 }, { &flac, "in.flac", 2 } };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> input (c.channels, 30000);
        testing_support::fillSine (input, 220.0, 44100.0, 0.5f);
        writeAudio (file (c.name), *c.format, input, 44100.0, 24);

        const auto out = file (juce::String (c.name) + ".out.wav");
        const auto result = run ({ file (c.name).getFullPathName(), out.getFullPathName(), "--set", "IGAIN=-6dB", "--set", "MIX=0.8", "--block", "256" });
        ASSERT_EQ (result.exitCode, 0) << c.name << ": " << result.output;

        const auto reader = open (out);
        ASSERT_NE (reader, nullptr) << c.name;
        EXPECT_EQ (reader->sampleRate, 44100.0);
        const auto rendered = readAll (*reader);
        ASSERT_EQ (rendered.getNumChannels(), c.channels);
        ASSERT_EQ (rendered.getNumSamples(), input.getNumSamples());

        // The same file through the processor in-process, set up as the tool does.
        const auto reread = readAll (*open (file (c.name)));
        // The rate, block size and channel count repeat those of the run above. They belong
        // together, because the comparison at the end allows no difference at all.
        auto processor = testing_support::makePreparedProcessor (44100.0, 256, c.channels);
        // IGAIN=-6dB from the command line as a normalised value: (-6 + 24) / 48 = 0.375.
        processor->inputGainParam->setValueNotifyingHost (0.375f);
        processor->mixParam->setValueNotifyingHost (0.8f);
        // Starts from the samples read back from the file, not from the generated sine. Writing at
        // 24 bits rounds them, and the renderer sees the rounded ones too.
        juce::AudioBuffer<float> expected (reread);
        testing_support::processInBlocks (*processor, expected, 256);

        EXPECT_EQ (testing_support::maxAbsDifference (rendered, expected), 0.0f) << c.name;
    }
}

TEST_F (RenderTool, CompensatesTheHqLatency)
{
    juce::AudioBuffer<float> input (1, 20000);
    // The steepest slope of this sine is 0.5 * 2 * pi * 100 / 48000, about 0.0065 per sample. The
    // tolerance of 0.005 below therefore allows about three quarters of a sample, and a shift by a
    // whole sample fails.
    testing_support::fillSine (input, 100.0, 48000.0, 0.5f);
    juce::WavAudioFormat wav;
    writeAudio (file ("in.wav"), wav, input, 48000.0, 32);

    const auto result = run ({ file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName(), "--set", "HQ=on", "--set", "MIX=0%" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto rendered = readAll (*open (file ("out.wav")));
    // Compensating the delay must not change the length: the output has neither extra samples at
    // the start nor missing ones at the end.
    ASSERT_EQ (rendered.getNumSamples(), input.getNumSamples());
    // With MIX at 0 only the dry path remains; past the start-up fade it lines up with the input
    // to within the fraction of a sample the host cannot compensate.
    for (int n = 2000; n < input.getNumSamples(); ++n)
        ASSERT_NEAR (rendered.getSample (0, n), input.getSample (0, n), 0.005f) << n;
}

TEST_F (RenderTool, BadInputFailsCleanlyWithoutLeavingOutput)
{
    file ("notes.txt").replaceWithText ("not audio at all");
    file ("fake.wav").replaceWithText ("RIFF....WAVEfmt broken");
    // A folder with an audio file's name, which must be reported as a folder and not as an
    // unreadable file.
    file ("folder.wav").createDirectory();
    // This file is valid in itself; it is refused only because it has four channels.
    juce::AudioBuffer<float> quad (4, 100);
    quad.clear();
    juce::WavAudioFormat wav;
    writeAudio (file ("quad.wav"), wav, quad, 48000.0, 16);
    const auto in = file ("quad.wav").getFullPathName();

    // "OUT" stands for the real output path, which the loop fills in. The last case brings a path
    // of its own, because there the folder of the output is what's missing.
    const struct
    {
        juce::StringArray args;
        const char* errorContains;
    } cases[] = { { { file ("missing.wav").getFullPathName(), "OUT" }, "no such file" },
                  { { file ("notes.txt").getFullPathName(), "OUT" }, "WAV, AIFF or FLAC" },
                  { { file ("fake.wav").getFullPathName(), "OUT" }, "WAV, AIFF or FLAC" },
                  { { file ("folder.wav").getFullPathName(), "OUT" }, "is a folder" },
                  { { in, "OUT" }, "channels" },
                  { { "OUT", "--set", "WOBBLE=1" }, "unknown parameter ID" },
                  { { "OUT", "--set", "MIX=lots" }, "cannot read" },
                  { { "OUT", "--set", "MIX=2" }, "between 0 and 1" },
                  { { "OUT", "--block", "0" }, "--block" },
                  { { "OUT", "extra", "more" }, "too many" },
                  { { file ("no-such-folder/out.wav").getFullPathName() }, "cannot write" } };

    for (const auto& c : cases)
    {
        juce::StringArray args (c.args);
        if (args.contains ("OUT"))
            args.set (args.indexOf ("OUT"), file ("out.wav").getFullPathName());
        const auto result = run (args);

        EXPECT_NE (result.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (result.output.startsWith ("vortiq-render: ")) << result.output;
        EXPECT_TRUE (result.output.contains (c.errorContains)) << result.output;
        // None of these cases may produce a file, so out.wav needs no deleting between runs:
        // finding it once means that some run wrote it.
        EXPECT_FALSE (file ("out.wav").exists()) << args.joinIntoString (" ");
        EXPECT_TRUE (temporaryFiles().isEmpty());
    }
}

TEST_F (RenderTool, AppliesAPresetOrAHostStateLikeTheProcessor)
{
    juce::AudioBuffer<float> input (2, 24000);
    testing_support::fillNoise (input, 7, 0.3f);
    juce::WavAudioFormat wav;
    writeAudio (file ("in.wav"), wav, input, 48000.0, 32);

    // One non-default setting, saved both ways by the plug-in itself.
    VortiqAudioProcessor source;
    // The array holds one value for each of the eight parameters, picked by the parameter's own
    // index and not by the order of the loop.
    for (auto* p : source.getParameters())
        p->setValueNotifyingHost (std::array<float, 8>{ 0.0f, 1.0f, 0.8f, 0.0f, 1.0f, 0.6f, 0.45f, 0.7f }[static_cast<size_t> (p->getParameterIndex())]);
    ASSERT_TRUE (source.savePresetFile (file ("Chosen.hvp")));
    juce::MemoryBlock blob;
    // Taken from the same processor as the preset file, so both carry the same settings and one
    // reference can serve for both options.
    source.getStateInformation (blob);
    file ("state.bin").replaceWithData (blob.getData(), blob.getSize());

    const auto reread = readAll (*open (file ("in.wav")));
    // The runs below pass no --block, so the exact match relies on the renderer's default block
    // size giving the same samples as blocks of 512.
    auto expected = testing_support::makePreparedProcessor (48000.0, 512, 2);
    expected->loadPresetFile (file ("Chosen.hvp").getFullPathName());
    juce::AudioBuffer<float> reference (reread);
    testing_support::processInBlocks (*expected, reference, 512);

    for (auto* option : { "--preset", "--state" })
    {
        const auto argument = juce::String (option) == "--preset" ? file ("Chosen.hvp") : file ("state.bin");
        const auto result = run ({ file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName(), option, argument.getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << option << ": " << result.output;

        const auto rendered = readAll (*open (file ("out.wav")));
        EXPECT_EQ (testing_support::maxAbsDifference (rendered, reference), 0.0f) << option;
    }

    // --set still wins over the preset.
    const auto result = run ({ file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName(), "--preset", file ("Chosen.hvp").getFullPathName(), "--set", "MIX=0" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    // The preset stores a mix of 0.7, which would differ clearly from the input. Staying within
    // 0.01 of it shows that MIX=0 was applied after the preset.
    EXPECT_LT (testing_support::maxAbsDifference (readAll (*open (file ("out.wav"))), reread), 0.01f);
}

// Goes through the ways a preset or state file can be unusable and checks that the message names
// the actual cause. A refused file must also stop the render before an output exists.
TEST_F (RenderTool, BadPresetOrStateFilesFailWithAClearMessage)
{
    // Returns the path of the file it wrote, so that a table entry can create its file and name it
    // as the argument in one expression.
    auto writeBytes = [this] (const char* name, const juce::MemoryBlock& bytes)
    {
        file (name).replaceWithData (bytes.getData(), bytes.getSize());
        return file (name).getFullPathName();
    };
    // Builds a host state by hand: marker, length, text and closing zero, the integers lowest byte
    // first. The length is passed separately from the text so that a case can give a false one.
    auto blob = [] (const juce::String& text, int length, juce::uint32 magic = 0x21324356)
    {
        juce::MemoryOutputStream out;
        out.writeInt (static_cast<int> (magic));
        out.writeInt (length);
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    };
    const juce::String element = "<Vortiq_Preset Speed=\"0.2\"/>";
    // The true length of the element. With it, the case with the wrong marker has no other fault
    // that could cause the refusal.
    const auto length = static_cast<int> (element.getNumBytesAsUTF8());

    file ("words.hvp").replaceWithText ("these are words");
    file ("other.hvp").replaceWithText ("<AnotherPlugin Speed=\"0.2\"/>");
    file ("cut.hvp").replaceWithText ("<Vortiq_Preset Speed=\"0.2\"");
    file ("folder.hvp").createDirectory();
    // Two megabytes of zeros. The expected message is about the size, so the size has to be judged
    // before the content.
    writeBytes ("huge.hvp", juce::MemoryBlock (static_cast<size_t> (2 << 20), true));

    // "no xml here" is 11 bytes long and "<Other/>" is 8, so those two headers are correct and
    // only the text is at fault. a.hvp and b.bin are never created: giving both options has to be
    // refused before either file is looked for.
    const struct
    {
        juce::StringArray args;
        const char* errorContains;
    } cases[] = { { { "--preset", file ("missing.hvp").getFullPathName() }, "no such file" },
                  { { "--preset", file ("folder.hvp").getFullPathName() }, "is a folder" },
                  { { "--preset", file ("words.hvp").getFullPathName() }, "not a preset file" },
                  { { "--preset", file ("cut.hvp").getFullPathName() }, "not a preset file" },
                  { { "--preset", file ("huge.hvp").getFullPathName() }, "larger than" },
                  { { "--preset", file ("other.hvp").getFullPathName() }, "holds <AnotherPlugin>" },
                  { { "--state", file ("missing.bin").getFullPathName() }, "no such file" },
                  { { "--state", file ("words.hvp").getFullPathName() }, "state header" },
                  { { "--state", writeBytes ("magic.bin", blob (element, length, 0x12345678)) }, "state header" },
                  { { "--state", writeBytes ("zero.bin", blob (element, 0)) }, "length field is 0" },
                  { { "--state", writeBytes ("negative.bin", blob (element, -4)) }, "length field is -4" },
                  { { "--state", writeBytes ("text.bin", blob ("no xml here", 11)) }, "not complete UTF-8 XML" },
                  { { "--state", writeBytes ("foreign.bin", blob ("<Other/>", 8)) }, "holds <Other>" },
                  { { "--preset", file ("a.hvp").getFullPathName(), "--state", file ("b.bin").getFullPathName() }, "not several" },
                  { { "--preset" }, "needs a value" } };

    for (const auto& c : cases)
    {
        // Only an output is named, so without the refusal the renderer would go on to render its
        // demo.
        juce::StringArray args{ file ("out.wav").getFullPathName() };
        args.addArray (c.args);
        const auto result = run (args);

        EXPECT_NE (result.exitCode, 0) << args.joinIntoString (" ");
        EXPECT_TRUE (result.output.startsWith ("vortiq-render: ")) << result.output;
        EXPECT_TRUE (result.output.contains (c.errorContains)) << c.errorContains << " / " << result.output;
        EXPECT_FALSE (file ("out.wav").exists()) << args.joinIntoString (" ");
    }
}

// The low rate of 8000 Hz keeps the files small: 21 seconds are just 168,000 samples. The cases
// fix only that the bar is absent at 2 seconds and present at 21, not where between them it
// begins.
TEST_F (RenderTool, ShowsProgressOnlyForLongFiles)
{
    juce::WavAudioFormat wav;
    const struct
    {
        double seconds;
        bool showsBar;
    } cases[] = { { 2.0, false }, { 21.0, true } };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> input (1, static_cast<int> (c.seconds * 8000.0));
        testing_support::fillSine (input, 100.0, 8000.0, 0.3f);
        writeAudio (file ("in.wav"), wav, input, 8000.0, 16);

        const auto result = run ({ file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        // The output goes to a pipe here, so the bar must not depend on a terminal being attached.
        EXPECT_EQ (result.output.contains ("] 100%"), c.showsBar) << c.seconds << " s: " << result.output;
    }
}

TEST_F (RenderTool, HelpAndVersionGoToStandardOutput)
{
    const struct
    {
        const char* option;
        const char* expected;
    } cases[] = { { "--help", "usage: vortiq-render [IN] OUT" }, { "-h", "--set ID=value" }, { "--version", "vortiq-render 1.0" } };

    for (const auto& c : cases)
    {
        // Asks for standard output alone, so text sent to standard error would be missing from the
        // result. run can't be used for this, because it joins the two streams.
        juce::ChildProcess process;
        ASSERT_TRUE (process.start (juce::StringArray{ VORTIQ_RENDER_PATH, c.option }, juce::ChildProcess::wantStdOut));
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);

        EXPECT_EQ (process.getExitCode(), 0u) << c.option;
        EXPECT_TRUE (output.contains (c.expected)) << c.option << ": " << output;
    }
}

TEST_F (RenderTool, OutputHeaderSatisfiesStrictReaders)
{
    for (const auto* channels : { "1", "2" })
    {
        juce::AudioBuffer<float> input (juce::String (channels).getIntValue(), 9000);
        testing_support::fillSine (input, 440.0, 44100.0, 0.5f);
        juce::WavAudioFormat wav;
        writeAudio (file ("in.wav"), wav, input, 44100.0, 16);
        ASSERT_EQ (run ({ file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() }).exitCode, 0);

        // IEEE float with the format chunk's extension size, and the length in a "fact" chunk.
        juce::MemoryBlock bytes;
        file ("out.wav").loadFileAsData (bytes);
        const auto* header = static_cast<const juce::uint8*> (bytes.getData());
        // The offsets below are all counted from this tag, so the test stops if it isn't at 48.
        // The size is at 52 and the content at 56; its 18 bytes end at 74, where "fact" begins,
        // with its own size at 78 and its count at 82.
        ASSERT_EQ (std::memcmp (header + 48, "fmt ", 4), 0);
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (header + 52), 18u);
        // Format code 3 is IEEE float.
        EXPECT_EQ (juce::ByteOrder::littleEndianShort (header + 56), 3);
        EXPECT_EQ (std::memcmp (header + 74, "fact", 4), 0);
        // The count is in frames, so it is 9000 for mono and stereo alike and must not be
        // multiplied by the channels.
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (header + 82), 9000u);

        const auto reader = open (file ("out.wav"));
        ASSERT_NE (reader, nullptr);
        EXPECT_TRUE (reader->usesFloatingPointData);
        EXPECT_EQ (reader->lengthInSamples, 9000);

        if (! juce::File ("/usr/bin/sox").existsAsFile())
            GTEST_SKIP() << "sox is not installed (scripts/install-dependencies.sh installs it)";

        // The first command reads only the header, while the second decodes all the audio and
        // discards it. Between them they cover a header that sox can't accept and one that doesn't
        // fit the data.
        for (const auto& command : { juce::StringArray{ "sox", "--i", file ("out.wav").getFullPathName() },
                                     juce::StringArray{ "sox", file ("out.wav").getFullPathName(), "-n", "stat" } })
        {
            juce::ChildProcess sox;
            ASSERT_TRUE (sox.start (command));
            const auto output = sox.readAllProcessOutput();
            sox.waitForProcessToFinish (60000);
            EXPECT_EQ (sox.getExitCode(), 0u) << output;
            // sox may print a warning and still exit with 0, so its text is searched as well.
            EXPECT_FALSE (output.containsIgnoreCase ("warn")) << command.joinIntoString (" ") << ": " << output;
        }
    }
}

TEST_F (RenderTool, PlaysAsASongWithBpm)
{
    constexpr double rate = 48000.0;
    const int length = static_cast<int> (rate * 6);
    // 4 * 60 / 90 is about 2.67 seconds, or 128,000 of the 288,000 samples.
    const int offset = static_cast<int> (4.0 * 60.0 / 90.0 * rate); // four quarter notes in
    juce::WavAudioFormat wav;

    juce::AudioBuffer<float> sine (2, length), later (2, length - offset);
    testing_support::fillSine (sine, 1000.0, rate, 0.3f);
    // The last argument starts the sine at that sample of its course, so this buffer equals the
    // tail of the first one and the two renders hear the same input.
    testing_support::fillSine (later, 1000.0, rate, 0.3f, offset);
    writeAudio (file ("in.wav"), wav, sine, rate, 24);
    writeAudio (file ("later.wav"), wav, later, rate, 24);

    // Puts the two file names before the options and adds the settings that all three renders
    // share. It returns an empty buffer when no output can be opened, since a fatal assertion
    // can't be used in a function that returns a value.
    const auto render = [this] (const char* in, const char* out, juce::StringArray options)
    {
        options.insert (0, file (in).getFullPathName());
        options.insert (1, file (out).getFullPathName());
        options.addArray ({ "--set", "SYNC=on", "--set", "SPEED=0.625" }); // "1/4"
        const auto result = run (options);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        const auto reader = open (file (out));
        return reader != nullptr ? readAll (*reader) : juce::AudioBuffer<float>();
    };

    const auto song = render ("in.wav", "song.wav", { "--bpm", "90" });
    const auto fixed = render ("in.wav", "fixed.wav", {});
    // At 90 beats per minute a quarter note lasts 60 / 90 = 2/3 of a second. Without --bpm the
    // same setting gives half a second, the quarter note of 120 beats per minute.
    EXPECT_NEAR (testing_support::sweepPeriodSeconds (song, rate, 0.4, 0.95), 2.0 / 3.0, 0.005);
    EXPECT_NEAR (testing_support::sweepPeriodSeconds (fixed, rate, 0.4, 0.95), 0.5, 0.005);

    // Started four quarter notes into the song, the sweep stands where the whole render has it.
    const auto part = render ("later.wav", "part.wav", { "--bpm", "90", "--start-beat", "4" });
    // Leaves out the first half second of the later render, in which it is still starting up.
    // 288,000 - 128,000 - 24,000 leaves 136,000 samples to compare.
    const int settle = static_cast<int> (rate * 0.5), overlap = length - offset - settle;
    juce::AudioBuffer<float> a (2, overlap), b (2, overlap);
    for (int c = 0; c < 2; ++c)
    {
        // Lines the two up in song time: sample 152,000 of the whole render is the same moment as
        // sample 24,000 of the part.
        a.copyFrom (c, 0, song, c, offset + settle, overlap);
        b.copyFrom (c, 0, part, c, settle, overlap);
    }
    EXPECT_LT (testing_support::maxAbsDifference (a, b), 1e-4f);
}
