/*
 * Turns the command line into checked RenderOptions, or into an error message and no options. The
 * arguments are walked once from left to right, gathering options and file names; rules that
 * depend on several arguments are checked after the loop, since options may come in any order. A
 * --set value passes through findParameter and parseParameterValue, so the settings hold the
 * parameter's own ID and a normalised number.
 */
#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

const char* const renderUsage = "usage: vortiq-render [IN] OUT [--preset FILE.hvp | --state FILE] [--set ID=value ...] [--block N] [--sr N] [--bpm N [--start-beat N]]";

const char* const renderHelp =
    "Runs the Vortiq phaser over IN (WAV, AIFF or FLAC, mono or stereo) or, without IN, over a\n"
    "built-in demo, and writes OUT as a 32-bit float WAV at the input's rate.\n"
    "\n"
    "  --preset FILE.hvp  apply a preset file\n"
    "  --state FILE       apply a host state blob saved from the plug-in\n"
    "  --set ID=value     set a parameter (HQ, BYP, SPEED, SYNC, VINT, IGAIN, OGAIN, MIX), normalised\n"
    "                     or in its unit: SPEED=0.5, IGAIN=-6dB, MIX=50%, SYNC=on\n"
    "  --block N          process blocks of N samples (default 512)\n"
    "  --sr N             the demo's sample rate (default 48000)\n"
    "  --bpm N            play as a song at N BPM in 4/4 (20 to 999), from its start, with\n"
    "                     \"Follow host tempo\" on: a synced sweep then follows the song\n"
    "  --start-beat N     with --bpm: start the song N quarter notes in (default 0)\n"
    "  --help, --version  print this help or the version and exit\n";

namespace
{
// Takes a text only when strtod uses all of it and the result is finite: "1e3" and " 0.5 " pass,
// while "", "0.5x", "inf" and the overflowing "1e999" give nothing.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);

    if (utf8.empty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

// Digits only, so signs, spaces and decimal points are refused. Nine digits at most, because
// 999999999 still fits the int that getIntValue returns and a longer number may not. The result is
// a double so that valueIn can check it like one from parseNumber.
std::optional<double> wholeNumber (const juce::String& text)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 9)
        return std::nullopt;
    return static_cast<double> (text.getIntValue());
}

// Ignores case, so "mix" finds MIX. The result points into the vector, which must stay unchanged
// while it is used.
const ParameterDescription* findParameter (const juce::String& id, const std::vector<ParameterDescription>& parameters)
{
    for (const auto& p : parameters)
        if (p.parameterID.equalsIgnoreCase (id))
            return &p;
    return nullptr;
}
} // namespace

// Tries the switch words first, then a number with the parameter's unit, then a bare number, which
// counts as already normalised. With a range of -20 to 20 dB, "-6dB" gives (-6 + 20) / 40 = 0.35,
// while a bare "-6" is refused for lying outside 0 to 1.
std::optional<float> parseParameterValue (const juce::String& text, const ParameterDescription& parameter, juce::String& error)
{
    const auto value = text.trim();

    if (parameter.isSwitch && (value.equalsIgnoreCase ("on") || value.equalsIgnoreCase ("off")))
        return value.equalsIgnoreCase ("on") ? 1.0f : 0.0f;

    // The unit may be written in any case and after a space: "-6 db" leaves "-6 ", which
    // parseNumber trims.
    const bool hasUnit = parameter.unit.isNotEmpty() && value.endsWithIgnoreCase (parameter.unit);
    const auto number = parseNumber (hasUnit ? value.dropLastCharacters (parameter.unit.length()) : value);

    if (! number)
    {
        error = "cannot read the value \"" + text + "\" for " + parameter.parameterID;
        return std::nullopt;
    }

    if (hasUnit)
    {
        // Values outside the range are refused, not clamped, so a typing mistake does not quietly
        // render at the limit.
        if (*number < parameter.start || *number > parameter.end)
        {
            error = parameter.parameterID + " must lie between " + juce::String (parameter.start) + parameter.unit + " and " + juce::String (parameter.end) + parameter.unit + ", not " + text;
            return std::nullopt;
        }
        return static_cast<float> ((*number - parameter.start) / (parameter.end - parameter.start));
    }

    if (*number < 0.0 || *number > 1.0)
    {
        error = parameter.parameterID + " takes a normalised value between 0 and 1" + (parameter.unit.isNotEmpty() ? " or a value in " + parameter.unit : juce::String()) + ", not " + text;
        return std::nullopt;
    }
    return static_cast<float> (*number);
}

std::optional<RenderOptions> parseRenderOptions (const juce::StringArray& args,
                                                 const std::vector<ParameterDescription>& parameters,
                                                 juce::String& error)
{
    RenderOptions options;
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        // The option's value when it lies in [low, high]; otherwise nothing, with the error set.
        const auto valueIn = [&] (std::optional<double> value, double low, double high, const char* needs) -> std::optional<double>
        {
            if (value && *value >= low && *value <= high)
                return value;
            // The callers step i forward while building the first argument, so args[i] is the
            // value by now, while arg still refers to the option's name.
            error = arg + " needs " + needs + ", not \"" + args[i] + "\"";
            return std::nullopt;
        };
        // Each option whose branch reads args[++i] has to be listed here, so that the check below
        // can promise a next argument. That argument is the value whatever it looks like:
        // "--preset --sr" names a preset file called "--sr".
        const bool takesValue = arg == "--set" || arg == "--block" || arg == "--sr" || arg == "--preset" || arg == "--state" || arg == "--bpm" || arg == "--start-beat";

        if (takesValue && i + 1 >= args.size())
        {
            error = arg + " needs a value";
            return std::nullopt;
        }

        if (arg == "--set")
        {
            const auto assignment = args[++i];
            const auto id = assignment.upToFirstOccurrenceOf ("=", false, false);
            const auto* parameter = findParameter (id, parameters);

            // Tested before the lookup's result, because without "=" the ID is the whole text and
            // "--set foo" would be reported as an unknown parameter.
            if (! assignment.contains ("="))
            {
                error = "--set expects ID=value, not \"" + assignment + "\"";
                return std::nullopt;
            }
            if (parameter == nullptr)
            {
                error = "unknown parameter ID \"" + id + "\"";
                return std::nullopt;
            }

            const auto value = parseParameterValue (assignment.fromFirstOccurrenceOf ("=", false, false), *parameter, error);
            if (! value)
                return std::nullopt;

            // Stores the parameter's own spelling, not the typed one, because the renderer
            // compares IDs exactly. Repeated settings are all kept, in the order given.
            options.settings.push_back ({ parameter->parameterID, *value });
        }
        else if (arg == "--preset" || arg == "--state")
        {
            // Two presets, two states and one of each are all refused here, as a default
            // juce::File means that none was given yet.
            if (options.presetFile != juce::File() || options.stateFile != juce::File())
            {
                error = "give one --preset or one --state, not several";
                return std::nullopt;
            }
            auto& file = arg == "--preset" ? options.presetFile : options.stateFile;
            // A relative path is resolved against the working directory; an absolute one is taken
            // as it is.
            file = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        }
        else if (arg == "--block" || arg == "--sr")
        {
            const bool block = arg == "--block";
            const auto n = valueIn (wholeNumber (args[++i]), block ? 1.0 : 8000.0, block ? 1 << 20 : 768000.0,
                                    block ? "a whole number of samples from 1 to 1048576" : "a sample rate from 8000 to 768000 Hz");
            if (! n)
                return std::nullopt;
            if (block)
                options.blockSize = static_cast<int> (*n);
            else
                options.sampleRate = *n;
        }
        else if (arg == "--bpm")
        {
            if (! (options.bpm = valueIn (parseNumber (args[++i]), 20.0, 999.0, "a tempo from 20 to 999")))
                return std::nullopt;
        }
        else if (arg == "--start-beat")
        {
            const auto beat = valueIn (parseNumber (args[++i]), 0.0, 1.0e9, "a song position from 0 to 1e9 quarter notes");
            if (! beat)
                return std::nullopt;
            options.startBeat = *beat;
        }
        else if (arg.startsWith ("--"))
        {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        else
        {
            positional.add (arg);
        }
    }

    // One name is OUT and two are IN and OUT, wherever options stand between them; the last name
    // is therefore the output in both cases.
    if (positional.size() < 1 || positional.size() > 2)
    {
        error = positional.isEmpty() ? "missing OUT file" : "too many file arguments";
        return std::nullopt;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    options.output = cwd.getChildFile (positional[positional.size() - 1]);
    if (positional.size() == 2)
        options.input = cwd.getChildFile (positional[0]);

    // Waits until the loop is done because --bpm may follow --start-beat. An explicit
    // "--start-beat 0" equals the default and passes without --bpm.
    if (options.startBeat != 0.0 && ! options.bpm)
    {
        error = "--start-beat places the song that --bpm plays; give --bpm too";
        return std::nullopt;
    }

    // The rate is optional rather than preset to 48000, so that an explicit "--sr 48000" can be
    // told from none.
    if (options.hasInput() && options.sampleRate)
    {
        error = "--sr sets the rate of the built-in demo; a file is rendered at its own rate";
        return std::nullopt;
    }

    return options;
}
