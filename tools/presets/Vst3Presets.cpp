/*
 * Builds a preset file in memory as a fixed-size header holding the class ID, the unchanged state
 * and a chunk list; the header gives the list's offset, and the list gives the state's.
 */
#include "Vst3Presets.h"

namespace Vst3Presets
{
namespace
{
// The wrapper's own prefix for the processor component's ID when it replaces no VST2 plug-in.
constexpr juce::uint32 componentPrefix[] = { 0xABCDEF01, 0x9182FAEB };

void writeId (juce::MemoryOutputStream& out, const char* id)
{
    out.write (id, 4);
}
} // namespace

juce::String classId()
{
    juce::String id;
    // Padding keeps a part's leading zeros, so four parts of 8 digits make the 32 characters
    // presetFile() copies.
    for (const auto part : { componentPrefix[0], componentPrefix[1], static_cast<juce::uint32> (JucePlugin_ManufacturerCode), static_cast<juce::uint32> (JucePlugin_PluginCode) })
        id << juce::String::toHexString (static_cast<juce::int64> (part)).paddedLeft ('0', 8).toUpperCase();
    return id;
}

juce::MemoryBlock presetFile (const juce::MemoryBlock& componentState)
{
    constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
    const auto stateSize = static_cast<juce::int64> (componentState.getSize());

    juce::MemoryBlock file;
    juce::MemoryOutputStream out (file, false);
    writeId (out, "VST3");
    out.writeInt (1);
    out.write (classId().toRawUTF8(), 32);
    // The list follows the state: 100 bytes of state put it at 48 + 100 = 148.
    out.writeInt64 (headerSize + stateSize);
    out.write (componentState.getData(), componentState.getSize());

    writeId (out, "List");
    out.writeInt (1);
    writeId (out, "Comp");
    out.writeInt64 (headerSize);
    out.writeInt64 (stateSize);
    // Trims the block, which grows ahead of the writes, to the bytes written.
    out.flush();
    return file;
}

juce::String fileName (const juce::String& folder, const juce::String& name)
{
    // Drops everything up to the first space: "1 Classic" gives "Classic", a folder without a
    // space gives nothing.
    return folder.fromFirstOccurrenceOf (" ", false, false) + " - " + name + ".vstpreset";
}
} // namespace Vst3Presets
