/*
 * Checks how the renderer's command line becomes a RenderOptions value, without starting the
 * renderer. parse splits a string into words and passes them to parseRenderOptions with a small
 * parameter table, which yields either the options or no value and an error text. The tests cover
 * accepted spellings, refusals with their messages, the one or two file names, and the song
 * options.
 */
#include "RenderOptions.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<ParameterDescription> parameters{ { "HQ", 0.0f, 1.0f, {}, true },
                                                    { "SPEED", 0.0f, 100.0f, "%", false },
                                                    { "IGAIN", -24.0f, 24.0f, "dB", false },
                                                    { "SYNC", 0.0f, 1.0f, {}, true } };

std::optional<RenderOptions> parse (const juce::String& commandLine, juce::String& error)
{
    // Splits at spaces without regard to quotes, so no argument here can contain a space. An empty
    // command line gives no words at all, which is the "missing OUT" case.
    return parseRenderOptions (juce::StringArray::fromTokens (commandLine, " ", ""), parameters, error);
}
} // namespace

TEST (RenderOptions, ValuesInEveryAcceptedForm)
{
    // A bare number is already normalised: SPEED=0.5 is half the range, not 0.5 %. IDs match in
    // either case but are stored as the table spells them, so hq becomes HQ.
    const struct
    {
        const char* assignment;
        const char* id;
        float value;
    } cases[] = { { "SPEED=0.5", "SPEED", 0.5f }, { "SPEED=25%", "SPEED", 0.25f }, { "IGAIN=-6dB", "IGAIN", 0.375f }, { "IGAIN=12db", "IGAIN", 0.75f }, { "SYNC=on", "SYNC", 1.0f }, { "hq=OFF", "HQ", 0.0f }, { "HQ=1", "HQ", 1.0f } };

    for (const auto& c : cases)
    {
        juce::String error;
        const auto options = parse (juce::String ("out.wav --set ") + c.assignment, error);
        ASSERT_TRUE (options.has_value()) << c.assignment << ": " << error;
        ASSERT_EQ (options->settings.size(), 1u);
        EXPECT_EQ (options->settings[0].parameterID, c.id);
        EXPECT_FLOAT_EQ (options->settings[0].normalisedValue, c.value) << c.assignment;
    }
}

TEST (RenderOptions, RefusesWhatItCannotHonour)
{
    // SPEED=1.5 and SPEED=150% are both too high but give different messages, since the first is
    // held against 0 to 1 and the second against the range in percent.
    const struct
    {
        const char* commandLine;
        const char* errorContains;
    } cases[] = { { "", "missing OUT" }, { "a.wav b.wav c.wav", "too many" }, { "out.wav --set FOO=1", "unknown parameter ID" }, { "out.wav --set SPEED=fast", "cannot read" }, { "out.wav --set SPEED=1.5", "between 0 and 1" }, { "out.wav --set SPEED=150%", "must lie between" }, { "out.wav --set IGAIN=-30dB", "must lie between" }, { "out.wav --set SPEED", "ID=value" }, { "out.wav --set SYNC=on%", "cannot read" }, { "out.wav --set SPEED=nan", "cannot read" }, { "out.wav --block 0", "--block" }, { "out.wav --block -5", "--block" }, { "out.wav --block", "needs a value" }, { "out.wav --sr 10", "--sr" }, { "in.wav out.wav --sr 44100", "built-in demo" }, { "out.wav --fast", "unknown option" }, { "out.wav --bpm 0", "--bpm" }, { "out.wav --bpm 1000", "--bpm" }, { "out.wav --bpm fast", "--bpm" }, { "out.wav --bpm nan", "--bpm" }, { "out.wav --bpm", "needs a value" }, { "out.wav --start-beat 4", "give --bpm too" }, { "out.wav --bpm 90 --start-beat -1", "--start-beat" }, { "out.wav --bpm 90 --start-beat inf", "--start-beat" } };

    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_FALSE (parse (c.commandLine, error).has_value()) << c.commandLine;
        EXPECT_TRUE (error.contains (c.errorContains)) << c.commandLine << " -> " << error;
        EXPECT_FALSE (error.containsChar ('\n')) << c.commandLine;
    }
}

TEST (RenderOptions, PositionalFiles)
{
    juce::String error;
    // A single name is OUT, and the built-in demo is the source. That is also why --sr is accepted
    // here but refused when an input file is named.
    const auto demo = parse ("out.wav --block 64 --sr 44100", error);
    ASSERT_TRUE (demo.has_value());
    EXPECT_FALSE (demo->hasInput());
    EXPECT_EQ (demo->output.getFileName(), "out.wav");
    EXPECT_EQ (demo->blockSize, 64);
    EXPECT_EQ (demo->sampleRate, 44100.0);

    const auto file = parse ("in.flac out.wav", error);
    ASSERT_TRUE (file.has_value());
    EXPECT_EQ (file->input.getFileName(), "in.flac");
}

TEST (RenderOptions, SongTempoAndStart)
{
    juce::String error;
    const auto plain = parse ("out.wav", error);
    ASSERT_TRUE (plain.has_value());
    EXPECT_FALSE (plain->bpm.has_value());

    const auto song = parse ("out.wav --bpm 92.5 --start-beat 4.25", error);
    ASSERT_TRUE (song.has_value()) << error;
    // Both numbers are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ (song->bpm, 92.5);
    EXPECT_EQ (song->startBeat, 4.25);
}
