// Bad host blobs and preset files: nothing crashes, and whatever is ignored leaves the
// processor exactly as it was.

#include "ProcessorFixture.h"
#include "StateHelpers.h"
#include "TestSignals.h"

#include "processor/WellFormedXml.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include <vector>

using namespace testing_support;

namespace
{
/** A processor in a known non-default state, with a way to see that nothing changed. */
struct ProcessorWithState
{
    ProcessorWithState()
    {
        // The snapshot comes last because it has to include everything set above it. Setting
        // values or fields after construction makes it stale, and it must then be taken again.
        setValues (processor, distinctValues);
        processor.presetName = "Before";
        processor.editorWidth = 900;
        processor.editorHeight = 700;
        processor.stateRestoredBeforeFirstPrepare = false;
        before = snapshot (processor);
    }

    bool isUntouched()
    {
        // The flag is compared on its own: a refused state must not mark the processor as
        // restored, even if every value stayed the same.
        return snapshot (processor) == before && ! processor.stateRestoredBeforeFirstPrepare;
    }

    VortiqAudioProcessor processor;
    juce::MemoryBlock before;
};

// Its values make a partial load visible, for instance "After" in place of the fixture's "Before".
// The text is 96 bytes long, of which the XML declaration takes the first 38; the cuts and lengths
// in the tests below rely on this layout.
juce::String validElement()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Vortiq_Preset presetName=\"After\" Speed=\"0.1\" Mix=\"0.2\"/>";
}

// Appends one byte per value, taken from the int's own address, which is its low byte on a
// little-endian machine.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto v : values)
        block.append (&v, 1);
    return block;
}

/** A blob around bytes taken as they are, with no re-encoding on the way. */
juce::MemoryBlock rawBlob (const char* text)
{
    // strlen stops at the first zero byte, so the text must not contain one. The length counts
    // bytes, not characters, and leaves out the closing zero written at the end.
    const auto length = static_cast<int> (std::strlen (text));
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (length);
    out.write (text, static_cast<size_t> (length));
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Takes the block by value, so the caller's original stays whole and can be cut again at another
// size.
juce::MemoryBlock truncated (juce::MemoryBlock block, size_t size)
{
    block.setSize (size);
    return block;
}

// Opens and closes 200000 elements inside the root, far more than a parser that recursed once per
// level could be expected to survive. The markup is balanced, so depth is the only ground for
// refusing it.
juce::MemoryBlock deeplyNested()
{
    juce::MemoryOutputStream text;
    text << "<Vortiq_Preset Speed=\"0.1\">";
    for (int i = 0; i < 200000; ++i)
        text << "<a>";
    for (int i = 0; i < 200000; ++i)
        text << "</a>";
    text << "</Vortiq_Preset>";
    return wrapText (text.toString());
}

/** A state element with children nested to the given total depth. */
juce::String nested (int depth)
{
    // The root counts as the first level, hence depth - 1 inner elements: nested (3) holds one <a>
    // inside another.
    return "<Vortiq_Preset presetName=\"Nested\" Speed=\"0.1\">" + juce::String::repeatedString ("<a>", depth - 1) + juce::String::repeatedString ("</a>", depth - 1) + "</Vortiq_Preset>";
}
} // namespace

TEST (StateInput, IgnoredBlobsLeaveTheProcessorUntouched)
{
    const auto valid = wrapText (validElement());
    // Needed only to reach the third argument of wrapText: the wrong-magic case keeps the correct
    // length, so the magic is the one thing that differs.
    const auto length = static_cast<int> (validElement().getNumBytesAsUTF8());

    // The header is two ints, so 8 bytes leave no text at all, and 8 + 70 stop within the name
    // after "Afte" while the header still announces 96. The variant with an added zero byte has a
    // terminated text that is nevertheless shorter than announced. A length of 38 ends exactly
    // after the declaration, leaving no element to read.
    const struct
    {
        const char* name;
        juce::MemoryBlock blob;
    } cases[] = {
        { "empty", {} },
        { "eight bytes", truncated (valid, 8) },
        { "cut inside the attributes", truncated (valid, 8 + 70) },
        { "cut inside the attributes, length field intact", [&]
          { auto b = truncated (valid, 8 + 70); b.append ("\0", 1); return b; }() },
        { "wrong magic", wrapText (validElement(), length, 0x21324357) },
        { "length 0", wrapText (validElement(), 0) },
        { "negative length", wrapText (validElement(), -20) },
        { "length covers only the declaration", wrapText (validElement(), 38) },
        { "not XML", wrapText ("just some words") },
        { "empty text", wrapText ("") },
        { "not UTF-8", []
          {
              // The header's 12 matches the bytes that follow, so only the encoding is at fault.
              // 0xf0 opens a four-byte sequence, but 0x28 cannot continue one, and the final 0xf0
              // asks for three more bytes past the end of the block.
              auto b = bytes ({ 0x56, 0x43, 0x32, 0x21, 12, 0, 0, 0, '<', 'V', 'o', 0xf0, 0x28, 0x8c, '/', '>', '>', 0xff, 0xfe, 0xf0 });
              return b;
          }() },
        { "overlong UTF-8", rawBlob ("<Vortiq_Preset presetName=\"\xf0\x8e\x9a\x8c\" Speed=\"0.1\"/>") },
        { "UTF-16 surrogate in UTF-8", rawBlob ("<Vortiq_Preset presetName=\"\xed\xa0\x80\" Speed=\"0.1\"/>") },
        { "invalid UTF-8 at the very end", bytes ({ 0x56, 0x43, 0x32, 0x21, 4, 0, 0, 0, '<', 'a', '/', 0xf0 }) },
        { "unclosed element", wrapText ("<Vortiq_Preset Speed=\"0.1\">") },
        { "document type definition", wrapText ("<!DOCTYPE v [<!ENTITY a \"&a;&a;\">]><Vortiq_Preset presetName=\"&a;\" Speed=\"0.1\"/>") },
        { "deep nesting", deeplyNested() },
        { "processing instruction before text", wrapText ("<Vortiq_Preset Speed=\"0.1\"><?x?>text</Vortiq_Preset>") },
        { "unclosed declaration", wrapText ("<?xml version=\"1.0\" <Vortiq_Preset Speed=\"0.1\"/>") },
        { "processing instruction after the declaration", wrapText ("<?xml version=\"1.0\"?><?x y?><Vortiq_Preset Speed=\"0.1\"/>") },
        { "reference beyond Unicode", wrapText ("<Vortiq_Preset presetName=\"&#99999999;\" Speed=\"0.1\"/>") },
        { "reference to a surrogate", wrapText ("<Vortiq_Preset Speed=\"0.1\">&#xD800;</Vortiq_Preset>") },
        { "reference to character 0", wrapText ("<Vortiq_Preset Speed=\"0.1\">&#0;</Vortiq_Preset>") },
        { "reference with letters in its digits", wrapText ("<Vortiq_Preset Speed=\"0.1\">&#1a;</Vortiq_Preset>") },
        { "reference cut off at the end", wrapText ("<Vortiq_Preset Speed=\"0.1\">&#x") },
        { "entity cut off at the end", wrapText ("<Vortiq_Preset Speed=\"0.1\">&am") },
        { "undefined entity", wrapText ("<Vortiq_Preset presetName=\"&nbsp;\" Speed=\"0.1\"/>") },
        { "predefined entity in capitals", wrapText ("<Vortiq_Preset presetName=\"&AMP;\" Speed=\"0.1\"/>") },
        { "second root element", wrapText ("<Vortiq_Preset Speed=\"0.1\"/><Vortiq_Preset Speed=\"0.2\"/>") },
        { "nesting one level too deep", wrapText (nested (WellFormedXml::maximumDepth + 1)) },
    };

    for (const auto& c : cases)
    {
        // A new fixture for each case keeps one that slips through from affecting the next.
        ProcessorWithState fixture;
        setState (fixture.processor, c.blob);
        EXPECT_TRUE (fixture.isUntouched()) << c.name;
    }

    ProcessorWithState fixture;
    // The size claims data that the null pointer does not have, so checking the size alone would
    // not be enough.
    fixture.processor.setStateInformation (nullptr, 100);
    EXPECT_TRUE (fixture.isUntouched());
}

TEST (StateInput, ForeignRootTagChangesNoValue)
{
    // Both texts are well-formed and correctly wrapped; only the root tag is foreign. The second
    // is the right name plus one character, which a comparison by prefix would accept. The
    // snapshot alone is compared here, so this test says nothing about
    // stateRestoredBeforeFirstPrepare.
    for (auto* xml : { "<Other_Preset Speed=\"0.1\"/>", "<Vortiq_Preset_ Speed=\"0.1\"/>" })
    {
        ProcessorWithState fixture;
        setState (fixture.processor, wrapText (xml));
        EXPECT_EQ (snapshot (fixture.processor), fixture.before) << xml;
    }
}

TEST (StateInput, IgnoredPresetFilesLeaveTheProcessorUntouched)
{
    // The random part of the name keeps runs at the same time from sharing a folder.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-presets-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), {});
    folder.createDirectory();

    // Returns the file it has written, so the list of cases below can create its entries in place.
    auto write = [&] (const juce::String& name, const juce::MemoryBlock& content)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithData (content.getData(), content.getSize());
        return file;
    };
    auto text = [] (const juce::String& s)
    {
        return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8());
    };

    const auto unreadable = write ("unreadable.hvp", text (validElement()));
    // Removing write access does not prevent reading, so the chmod that follows takes away all
    // permissions. Both must come after the content is written.
    unreadable.setReadOnly (true);
    ::chmod (unreadable.getFullPathName().toRawUTF8(), 0);
    folder.getChildFile ("folder.hvp").createDirectory();

    // Each entry fails for its own reason: no file, a directory, no content, no XML, or a text
    // that stops after "<Vortiq_Preset preset". The wrapped blob shows that the host's framing is
    // not accepted in a preset file.
    std::vector<juce::File> cases = {
        folder.getChildFile ("missing.hvp"),
        folder.getChildFile ("folder.hvp"),
        write ("empty.hvp", {}),
        write ("words.hvp", text ("not a preset at all")),
        write ("truncated.hvp", text (validElement().substring (0, 60))),
        write ("latin1.hvp", [&]
               {
                  // 0xe9 is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence
                  // that the following quote cannot continue.
                  auto b = text ("<Vortiq_Preset presetName=\"Caf");
                  b.append ("\xe9\"/>", 4);
                  return b; }()),
        write ("other.hvp", text ("<Settings Speed=\"0.1\"/>")),
        write ("blob.hvp", wrapText (validElement())),
        write ("doctype.hvp", text ("<!DOCTYPE x SYSTEM \"/etc/hostname\"><Vortiq_Preset presetName=\"&a;\"/>")),
        write ("huge.hvp", [&]
               {
            // Valid text padded with spaces far beyond any preset.
            juce::MemoryBlock b (text (validElement()));
            // Adds 2 << 20, or 2097152, spaces of one byte each. White space after the root
            // element is legal XML, so the size is the only reason to refuse this file.
            b.append (juce::String::repeatedString (" ", 2 << 20).toRawUTF8(), 2 << 20);
            return b; }()),
    };

    // Permissions do not bind the superuser, so the case only counts when they bite.
    if (! unreadable.hasReadAccess() || ! juce::FileInputStream (unreadable).openedOk())
        cases.push_back (unreadable);

    for (const auto& file : cases)
    {
        ProcessorWithState fixture;
        fixture.processor.loadPresetFile (file.getFullPathName());
        EXPECT_TRUE (fixture.isUntouched()) << file.getFileName();
    }

    // None of these is an absolute path to a file: juce::File expands "~" to the home folder,
    // which is a directory.
    for (auto* path : { "", "relative/path.hvp", "~" })
    {
        ProcessorWithState fixture;
        fixture.processor.loadPresetFile (path);
        EXPECT_TRUE (fixture.isUntouched()) << path;
    }

    ::chmod (unreadable.getFullPathName().toRawUTF8(), 0644);
    // The checks above use EXPECT, so this cleanup is reached even when a case fails.
    folder.deleteRecursively();
}

TEST (StateInput, ValidPresetFileWithByteOrderMarkLoads)
{
    ProcessorWithState fixture;
    juce::TemporaryFile file (".hvp");
    juce::MemoryBlock content;
    // These three bytes are the UTF-8 byte order mark. It stands ahead of the XML declaration and
    // has to be skipped, since the declaration must otherwise come first.
    content.append ("\xef\xbb\xbf", 3);
    content.append (validElement().toRawUTF8(), validElement().getNumBytesAsUTF8());
    file.getFile().replaceWithData (content.getData(), content.getSize());

    fixture.processor.loadPresetFile (file.getFile().getFullPathName());
    EXPECT_EQ (fixture.processor.presetName, "After");
    EXPECT_FLOAT_EQ (fixture.processor.speedParam->getValue(), 0.1f);
}

TEST (StateInput, PredefinedEntitiesAndCharacterReferencesAreRead)
{
    ProcessorWithState fixture;
    // Covers the five predefined entities and both number forms: &#x263A; is hexadecimal and &#65;
    // is decimal for "A".
    setState (fixture.processor, wrapText ("<Vortiq_Preset presetName=\"Salt &amp; &lt;Pepper&gt; &quot;&apos; &#x263A;&#65;\" Speed=\"0.1\"/>"));
    // The literal is split before "A" because a hex escape takes in every hex digit that follows,
    // so "\xbaA" would be read as one escape.
    EXPECT_EQ (fixture.processor.presetName, juce::String::fromUTF8 ("Salt & <Pepper> \"' \xe2\x98\xba"
                                                                     "A"));
    EXPECT_FLOAT_EQ (fixture.processor.speedParam->getValue(), 0.1f);
}

TEST (StateInput, NestingUpToTheLimitIsRead)
{
    ProcessorWithState fixture;
    // The limit itself is still accepted; the ignored blobs above include the same text one level
    // deeper, which pins the boundary from both sides.
    setState (fixture.processor, wrapText (nested (WellFormedXml::maximumDepth)));
    EXPECT_EQ (fixture.processor.presetName, "Nested");
}

TEST (StateInput, RefusedStateLeavesARunningInstanceSoundingAsBefore)
{
    // Two instances in step; only one is handed hostile states between its blocks.
    auto hostile = testing_support::makePreparedProcessor();
    auto reference = testing_support::makePreparedProcessor();
    // Both instances need the same settings before the first block, or their outputs would differ
    // without any refused state.
    for (auto* processor : { hostile.get(), reference.get() })
    {
        processor->speedParam->setValueNotifyingHost (0.8f);
        processor->mixParam->setValueNotifyingHost (0.6f);
    }

    // There must be one blob for each odd block of the loop below, so its length and this list
    // have to change together.
    const juce::MemoryBlock blobs[] = {
        wrapText ("<Vortiq_Preset presetName=\"&#99999999;\" Speed=\"0.1\"/>"),
        wrapText ("<Vortiq_Preset Speed=\"0.1\">&#x"),
        wrapText ("<!DOCTYPE v [<!ENTITY a \"&a;\">]><Vortiq_Preset presetName=\"&a;\"/>"),
        wrapText (nested (WellFormedXml::maximumDepth + 1)),
    };

    for (int block = 0; block < 8; ++block)
    {
        juce::AudioBuffer<float> a (2, 512), b (2, 512);
        testing_support::fillNoise (a, block, 0.3f);
        // Processing happens in place, so the second instance needs its own copy of the input.
        b.makeCopyOf (a);

        // Blocks 1, 3, 5 and 7 are preceded by blobs 0, 1, 2 and 3. The even blocks run without a
        // new one, so an effect that shows up a block late is caught too.
        if (block % 2 == 1)
            setState (*hostile, blobs[block / 2]);

        testing_support::processInBlocks (*hostile, a, 512);
        testing_support::processInBlocks (*reference, b, 512);
        // Exact equality is meant: a refused state may not disturb even the last bit. ASSERT stops
        // at the first difference, as later blocks would carry it on.
        ASSERT_EQ (testing_support::maxAbsDifference (a, b), 0.0f) << "block " << block;
    }
}

TEST (StateInput, HostilePresetFilesAreNeitherChangedNorRemoved)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-hostile-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), {});
    folder.createDirectory();
    const char* texts[] = {
        "<Vortiq_Preset presetName=\"&#99999999;\" Speed=\"0.1\"/>",
        "<Vortiq_Preset Speed=\"0.1\">&#x",
        "<Vortiq_Preset presetName=\"&nbsp;\"/>",
        "<?xml version=\"1.0\"?><?x y?><Vortiq_Preset Speed=\"0.1\"/>",
    };

    int index = 0;
    for (auto* text : texts)
    {
        const auto file = folder.getChildFile ("hostile" + juce::String (index++) + ".hvp");
        file.replaceWithText (text);
        // Taken after the file is written and before it is loaded. Files of earlier rounds stay in
        // the folder, so they are watched as well.
        const auto before = folder.findChildFiles (juce::File::findFilesAndDirectories, true);

        ProcessorWithState fixture;
        fixture.processor.loadPresetFile (file.getFullPathName());

        EXPECT_TRUE (fixture.isUntouched()) << text;
        // The listing below compares paths only, so the content needs its own check. The texts
        // have no line breaks that replaceWithText could convert, so they must read back exactly.
        EXPECT_EQ (file.loadFileAsString(), text);
        EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true), before) << text;
    }

    folder.deleteRecursively();
}

TEST (StateInput, IgnoredPresetTextsLeaveTheProcessorUntouched)
{
    const auto text = [] (const juce::String& s)
    { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); };

    // Similar faults to those in the files above, but handed over in memory, where the result of
    // the call can be checked as well.
    const struct
    {
        const char* name;
        juce::MemoryBlock text;
    } cases[] = {
        { "empty", {} },
        { "not XML", text ("not a preset at all") },
        { "cut short", text (validElement().substring (0, 60)) },
        { "another element", text ("<Settings presetName=\"Other\" Speed=\"0.1\"/>") },
        { "not UTF-8", [&]
          {
              auto b = text ("<Vortiq_Preset presetName=\"Caf");
              b.append ("\xe9\"/>", 4);
              return b;
          }() },
        { "a host state blob", wrapText (validElement()) },
        { "larger than any preset file", [&]
          {
              // The 96 bytes of valid text grow to 2097248, so the size limit has to hold for text
              // in memory too, not just for files.
              auto b = text (validElement());
              b.append (juce::String::repeatedString (" ", 2 << 20).toRawUTF8(), 2 << 20);
              return b;
          }() },
    };

    for (const auto& c : cases)
    {
        ProcessorWithState fixture;
        fixture.processor.settings->presetModified = true;
        // The fixture took its snapshot before presetModified was set, so it is taken again to
        // make the modified state the one that must survive.
        fixture.before = snapshot (fixture.processor);

        // Leaving the state alone is not enough here: the caller must also learn from the result
        // that nothing was loaded.
        EXPECT_FALSE (fixture.processor.loadPresetText (c.text.getData(), c.text.getSize())) << c.name;
        EXPECT_TRUE (fixture.isUntouched()) << c.name;
    }

    ProcessorWithState fixture;
    // As with the host blob, a null pointer is refused whatever size comes with it.
    EXPECT_FALSE (fixture.processor.loadPresetText (nullptr, 100));
    EXPECT_TRUE (fixture.isUntouched());
}
