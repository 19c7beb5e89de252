/*
 * Checks how the processor's settings leave it and return, as a host state, as a preset file and
 * as preset text in memory. Tests either pass a snapshot from one processor to another or wrap
 * hand-written XML with wrapText, so that odd attributes take the path of a host's state. Values
 * are compared as whole sets in parameter-list order, where place 2 is Speed and place 7 is Mix.
 * The paths differ in what they do with the editor size and the modified mark, so those are
 * checked for each path separately.
 */
#include "ProcessorFixture.h"
#include "StateHelpers.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST (State, RoundTripOnAFreshInstance)
{
    VortiqAudioProcessor source;
    setValues (source, distinctValues);
    source.presetName = "Night Drive";
    source.editorWidth = 1050;
    source.editorHeight = 810;

    const auto blob = snapshot (source);

    VortiqAudioProcessor restored;
    setState (restored, blob);

    EXPECT_EQ (valuesOf (restored), distinctValues);
    EXPECT_EQ (restored.presetName, "Night Drive");
    EXPECT_EQ (restored.editorWidth, 1050);
    EXPECT_EQ (restored.editorHeight, 810);
    // Saving again must give the same bytes, so repeated saving and loading cannot drift.
    EXPECT_EQ (snapshot (restored), blob);
}

TEST (State, ThePresetsModifiedMarkComesBackWithTheHostState)
{
    const auto stateText = [] (const char* modified)
    {
        return juce::String ("<Vortiq_Preset presetName=\"Slow Deep Sweep\" ") + modified + "/>";
    };

    // A state without the attribute says nothing about the mark. It is tried with the mark both
    // off and on, because one starting value alone could not tell "left as it was" from "set to a
    // fixed value".
    const struct
    {
        const char* name;
        bool markBefore;
        juce::String text;
        bool markAfter;
    } cases[] = {
        { "marked", false, stateText ("presetModified=\"1\""), true },
        { "unmarked", true, stateText ("presetModified=\"0\""), false },
        { "an older state keeps the mark off", false, stateText (""), false },
        { "an older state keeps the mark on", true, stateText (""), true },
    };

    for (const auto& c : cases)
    {
        VortiqAudioProcessor processor;
        processor.settings->presetModified = c.markBefore;
        setState (processor, wrapText (c.text));
        EXPECT_EQ (processor.settings->presetModified, c.markAfter) << c.name;
    }

    // The cases above use hand-written text; this part shows that the saving side writes the mark
    // as well.
    VortiqAudioProcessor source;
    source.settings->presetModified = true;
    VortiqAudioProcessor restored;
    setState (restored, snapshot (source));
    EXPECT_TRUE (restored.settings->presetModified);
}

// A state is a four-byte marker, a four-byte little-endian length, the XML as UTF-8 and one zero
// byte. Projects already saved by hosts depend on this layout.
TEST (State, BlobLayout)
{
    VortiqAudioProcessor processor;
    const auto blob = snapshot (processor);

    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The length counts the text alone: the total less eight header bytes and the closing zero. A
    // blob of 509 bytes carries 500 of text.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // Gets no length and reads up to the closing zero.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // Fixes the order and the number format of the attributes as well as their values, so adding
    // or moving one means changing this text.
    EXPECT_TRUE (text.contains ("<Vortiq_Preset presetName=\"\" majorVersion=\"1\" minorVersion=\"0\" revisionVersion=\"0\" "
                                "HQ=\"0.0\" Power=\"1.0\" Speed=\"0.5\" Sync=\"0.0\" Vintage=\"0.0\" InputGain=\"0.5\" "
                                "OutputGain=\"0.5\" Mix=\"1.0\" CurrentWidth=\"700\" CurrentHeight=\"540\" presetModified=\"0\" followHostTempo=\"0\" factoryProgram=\"0\"/>"))
        << text;
}

TEST (State, ElementEdgeCases)
{
    // Each case applies one element through setStateInformation to a processor that starts
    // from distinctValues, with SPEED locked where asked.
    const auto defaults = defaultsOf (*std::make_unique<VortiqAudioProcessor>());
    // Takes the set by value, so the shared defaults stay unchanged from case to case.
    auto withSpeed = [] (ParameterValues v, float speed)
    {
        v[2] = speed;
        return v;
    };

    // An applied element gives every unlocked parameter a value: its own attribute's, or the
    // default when the key is missing. The expected name shows whether the element was applied at
    // all: "Before" remains when it was ignored, and an applied element without presetName clears
    // it.
    const struct
    {
        const char* name;
        juce::String xml;
        bool lockSpeed;
        ParameterValues expected;
        const char* expectedName;
    } cases[] = {
        { "upper-case tag", "<VORTIQ_PRESET presetName=\"Up\" Speed=\"0.25\"/>", false, withSpeed (defaults, 0.25f), "Up" },
        { "plural tag ignored", "<Vortiq_Presets presetName=\"No\" Speed=\"0.25\"/>", false, distinctValues, "Before" },
        { "only a name: every key takes its default", "<Vortiq_Preset presetName=\"Bare\"/>", false, defaults, "Bare" },
        { "attribute names are case-sensitive", "<Vortiq_Preset SPEED=\"0.1\" mix=\"0.1\"/>", false, defaults, "" },
        { "text without a number applies 0", "<Vortiq_Preset Speed=\"fast\"/>", false, withSpeed (defaults, 0.0f), "" },
        { "leading number is read", "<Vortiq_Preset Speed=\"0.75 rpm\"/>", false, withSpeed (defaults, 0.75f), "" },
        { "above 1 is clamped", "<Vortiq_Preset Speed=\"1.7\"/>", false, withSpeed (defaults, 1.0f), "" },
        { "below 0 is clamped", "<Vortiq_Preset Speed=\"-3\"/>", false, withSpeed (defaults, 0.0f), "" },
        { "huge exponent is clamped", "<Vortiq_Preset Speed=\"1e999\"/>", false, withSpeed (defaults, 1.0f), "" },
        { "NaN takes the default", "<Vortiq_Preset Speed=\"nan\"/>", false, defaults, "" },
        { "locked SPEED stays, the rest follows", "<Vortiq_Preset Speed=\"0.1\" Mix=\"0.3\"/>", true, [&]
          {
              auto v = defaults;
              // The lock keeps Speed at its earlier value although the element holds 0.1, while
              // the unlocked Mix takes 0.3.
              v[2] = distinctValues[2];
              v[7] = 0.3f;
              return v;
          }(),
          "" },
        { "locked SPEED stays when its key is missing", "<Vortiq_Preset/>", true, withSpeed (defaults, distinctValues[2]), "" },
    };

    for (const auto& c : cases)
    {
        VortiqAudioProcessor processor;
        setValues (processor, distinctValues);
        processor.presetName = "Before";
        processor.parameterLocks[2] = c.lockSpeed ? 1 : 0;

        setState (processor, wrapText (c.xml));

        EXPECT_EQ (valuesOf (processor), c.expected) << c.name;
        EXPECT_EQ (processor.presetName, c.expectedName) << c.name;
    }
}

TEST (State, LengthFieldLargerThanTheDataUsesTheBytesPresent)
{
    VortiqAudioProcessor source;
    setValues (source, distinctValues);
    auto blob = snapshot (source);
    const juce::uint32 huge = 0x7fffffff;
    // Overwrites the length field at offset 4 with about 2 GB, far more than the blob holds. The
    // reader must limit itself to the bytes it was handed.
    blob.copyFrom (&huge, 4, 4);

    VortiqAudioProcessor restored;
    setState (restored, blob);
    EXPECT_EQ (valuesOf (restored), distinctValues);
}

TEST (State, EditorSizeIsTakenOnlyFromAHostStateInItsWindow)
{
    VortiqAudioProcessor source;
    source.editorWidth = 1050;
    source.editorHeight = 810;
    const auto blob = snapshot (source);
    // Skips the marker and the length, eight bytes in all, to reach the XML.
    const auto xml = juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8);

    const juce::TemporaryFile presetFile (".hvp");
    presetFile.getFile().replaceWithText (xml);

    {
        VortiqAudioProcessor processor;
        setState (processor, blob);
        EXPECT_EQ (processor.editorWidth, 1050);
        EXPECT_EQ (processor.editorHeight, 810);
    }
    {
        // The same XML as a preset file, loaded well after the last setStateInformation.
        VortiqAudioProcessor processor;
        // Puts the last host state a second into the past. A size in a preset file is still taken
        // shortly after a host state, so without this step the result would depend on timing.
        processor.lastSetStateTime = juce::Time::getMillisecondCounter() - 1000;
        processor.loadPresetFile (presetFile.getFile().getFullPathName());
        // 700 by 540 is the size of a new instance; the file's 1050 by 810 is not taken.
        EXPECT_EQ (processor.editorWidth, 700);
        EXPECT_EQ (processor.editorHeight, 540);
    }

    // Width and height are judged separately, starting from 800 by 600. Zero, negative,
    // non-numeric and overflowing values leave the old size, as does a missing attribute, and a
    // fraction is cut off: 1400.9 gives 1400.
    const struct
    {
        const char* attributes;
        int width, height;
    } sizes[] = { { "CurrentWidth=\"0\" CurrentHeight=\"-5\"", 800, 600 },
                  { "CurrentWidth=\"wide\"", 800, 600 },
                  { "CurrentHeight=\"900\"", 800, 900 },
                  { "CurrentWidth=\"99999999999999999999\" CurrentHeight=\"1e400\"", 800, 600 },
                  { "CurrentWidth=\"1400.9\"", 1400, 600 } };

    for (const auto& s : sizes)
    {
        VortiqAudioProcessor processor;
        processor.editorWidth = 800;
        processor.editorHeight = 600;
        setState (processor, wrapText (juce::String ("<Vortiq_Preset ") + s.attributes + "/>"));
        EXPECT_EQ (processor.editorWidth, s.width) << s.attributes;
        EXPECT_EQ (processor.editorHeight, s.height) << s.attributes;
    }
}

TEST (State, RestoredBeforeTheFirstPrepareSurvivesIt)
{
    VortiqAudioProcessor source;
    setValues (source, distinctValues);
    const auto blob = snapshot (source);

    VortiqAudioProcessor processor;
    setState (processor, blob);
    // This flag lets the first prepare tell a restored project from a new instance, whose values
    // it resets to the defaults.
    EXPECT_TRUE (processor.stateRestoredBeforeFirstPrepare);

    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    EXPECT_EQ (valuesOf (processor), distinctValues);

    // After the first prepare an applied element no longer marks the flag.
    setState (processor, blob);
    EXPECT_FALSE (processor.stateRestoredBeforeFirstPrepare);
}

TEST (State, PresetFileIsTheElementInTheDefaultTextFormat)
{
    VortiqAudioProcessor processor;
    setValues (processor, distinctValues);
    processor.presetName = "Something Else";
    processor.editorWidth = 1050;

    const juce::TemporaryFile temporary;
    // Saving takes the preset's name from the file name, so the file needs a chosen name and not
    // the temporary one. The TemporaryFile object does not look after this sibling, which is why
    // the test deletes it itself.
    const auto file = temporary.getFile().getSiblingFile ("Deep Swirl.hvp");
    ASSERT_TRUE (processor.savePresetFile (file));

    const auto text = file.loadFileAsString();
    file.deleteFile();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Vortiq_Preset presetName=\"Deep Swirl\""));
    // Editor size and the modified mark belong to a host's project and are left out of preset
    // files.
    EXPECT_FALSE (text.contains ("CurrentWidth"));
    EXPECT_FALSE (text.contains ("CurrentHeight"));
    EXPECT_FALSE (text.contains ("presetModified"));
    EXPECT_EQ (processor.presetName, "Deep Swirl");
    // Saving must switch this mode off again; a host state saved afterwards needs the attributes
    // that a preset file omits.
    EXPECT_FALSE (processor.presetFileMode);

    // Attributes wrap after 60 columns, and every line ends in CR LF.
    const auto lines = juce::StringArray::fromTokens (text, "\n", "");
    EXPECT_GT (lines.size(), 4);
    // Splitting at LF leaves the CR at the end of each line. The last token is whatever follows
    // the final LF and is not checked.
    for (int i = 0; i < lines.size() - 1; ++i)
        EXPECT_TRUE (lines[i].endsWith ("\r")) << i;
    EXPECT_TRUE (lines[3].trimStart().startsWith ("HQ=") || lines[2].length() <= 80) << text;

    // Loading it back gives the same values.
    VortiqAudioProcessor loaded;
    juce::TemporaryFile copy (".hvp");
    // The null line ending turns off JUCE's conversion, so the copy keeps the CR LF pairs exactly
    // as saved.
    copy.getFile().replaceWithText (text, false, false, nullptr);
    loaded.loadPresetFile (copy.getFile().getFullPathName());
    EXPECT_EQ (valuesOf (loaded), distinctValues);
    // The copy has a temporary file name, so this name can only have come from the presetName
    // attribute.
    EXPECT_EQ (loaded.presetName, "Deep Swirl");
}

TEST (State, PresetTextLoadsAsItsFileButNeverSizesTheEditor)
{
    // Right after a host state, when a preset file's size would still be taken.
    VortiqAudioProcessor processor;
    setState (processor, wrapText ("<Vortiq_Preset presetName=\"Project\" CurrentWidth=\"900\" CurrentHeight=\"700\" presetModified=\"1\" InputGain=\"0.9\"/>"));
    processor.parameterLocks[static_cast<size_t> (processor.mixParam->getParameterIndex())] = 1;
    // A lock holds off loading, not direct changes, so Mix can still be set here to a value that
    // the preset's 0.9 would visibly replace.
    processor.mixParam->setValueNotifyingHost (0.3f);

    const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                              "<Vortiq_Preset presetName=\"Factory\" Speed=\"0.25\" Mix=\"0.9\" CurrentWidth=\"1400\" CurrentHeight=\"1080\"/>\r\n";
    // The size passed in includes the terminating zero.
    ASSERT_TRUE (processor.loadPresetText (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1));

    EXPECT_EQ (processor.presetName, "Factory");
    EXPECT_FLOAT_EQ (processor.speedParam->getValue(), 0.25f);
    EXPECT_FLOAT_EQ (processor.inputGainParam->getValue(), processor.inputGainParam->getDefaultValue()) << "a missing key gives the default";
    EXPECT_FLOAT_EQ (processor.mixParam->getValue(), 0.3f) << "a locked parameter keeps its value";
    // The size from the host state stays even though that state has only just arrived, which is
    // where this path differs from loading a file.
    EXPECT_EQ (processor.editorWidth, 900);
    EXPECT_EQ (processor.editorHeight, 700);
    // The host state had set the mark; loading the text clears it, since the values are now the
    // preset's.
    EXPECT_FALSE (processor.settings->presetModified);
    EXPECT_FALSE (processor.presetFileMode);
}
