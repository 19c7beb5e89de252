#pragma once

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <array>
#include <cstdint>
#include <optional>

/** What the editor keeps beside the eight parameters: the preset it shows, its "*" mark, its
    size, the controls' locks and whether the sweep follows the host's tempo. The plug-in instance holds it for the user interface, which
    may live in another process, so it travels as an atom object on the two atom ports. */
struct UiExtras
{
    static constexpr size_t maximumNameBytes = 1023;

    std::array<char, maximumNameBytes + 1> presetName{}; // UTF-8, ends with a 0 byte
    float presetIndex = 0.0f;
    bool presetModified = false;
    int32_t editorWidth = 700;
    int32_t editorHeight = 540;
    std::array<uint8_t, 100> locks{};
    bool followHostTempo = false;

    bool operator== (const UiExtras& other) const noexcept;
    bool operator!= (const UiExtras& other) const noexcept
    {
        return ! (*this == other);
    }
};

/** The URIDs of the messages on the atom ports. */
struct UiMessageUrids
{
    explicit UiMessageUrids (const LV2_URID_Map& map);

    LV2_URID atomObject, atomString, atomFloat, atomBool, atomInt, atomChunk, atomSequence, eventTransfer;
    LV2_URID extrasType, requestType;
    LV2_URID presetName, presetIndex, presetModified, editorWidth, editorHeight, locks, followHostTempo;
};

namespace UiMessages
{
/** Writes the extras as one object; false when the forge ran out of room. */
bool write (LV2_Atom_Forge& forge, const UiMessageUrids& urids, const UiExtras& extras);

/** Writes the user interface's request for the instance's extras. */
bool writeRequest (LV2_Atom_Forge& forge, const UiMessageUrids& urids);

/** Reads an extras object. Anything not exactly as written is refused as a whole: a missing
    or mistyped property, a name that does not fit or is not terminated, a size outside the
    editor's limits, a lock table of another length. */
std::optional<UiExtras> read (const LV2_Atom* atom, const UiMessageUrids& urids);

bool isRequest (const LV2_Atom* atom, const UiMessageUrids& urids);

} // namespace UiMessages
