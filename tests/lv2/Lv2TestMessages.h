#pragma once

#include "UiExtras.h"
#include "UridMap.h"

#include <lv2/atom/util.h>
#include <lv2/patch/patch.h>

#include <array>
#include <cstring>
#include <vector>

/** Buffers for atom messages as a host passes them, and the extras the tests send. */
namespace Lv2TestMessages
{
inline UiExtras sampleExtras()
{
    UiExtras extras;
    const char name[] = "Vintage Fast – Ü"; // UTF-8 beyond ASCII on purpose
    std::memcpy (extras.presetName.data(), name, sizeof (name));
    extras.presetIndex = 3.0f;
    extras.presetModified = true;
    extras.editorWidth = 1050;
    extras.editorHeight = 810;
    extras.locks[2] = 1;
    extras.locks[7] = 1;
    extras.followHostTempo = true;
    return extras;
}

/** An atom sequence buffer, 8-byte aligned. */
struct Sequence
{
    explicit Sequence (size_t capacity = 8192) :
        words ((capacity + 7) / 8)
    {
    }

    LV2_Atom_Sequence* get()
    {
        return reinterpret_cast<LV2_Atom_Sequence*> (words.data());
    }
    uint8_t* bytes()
    {
        return reinterpret_cast<uint8_t*> (words.data());
    }
    uint32_t capacity() const
    {
        return static_cast<uint32_t> (words.size() * 8);
    }

    /** As a host prepares an output port: the capacity in the atom's size. */
    void prepareForOutput()
    {
        get()->atom.type = 0;
        get()->atom.size = capacity();
    }

    /** The events' bodies, in order. */
    std::vector<const LV2_Atom*> events()
    {
        std::vector<const LV2_Atom*> result;
        LV2_ATOM_SEQUENCE_FOREACH (get(), event)
        {
            result.push_back (&event->body);
        }
        return result;
    }

    std::vector<uint64_t> words;
};

/** Fills a sequence with the messages the writer adds, as a user interface's host would. */
template <typename Writer>
void fill (Sequence& sequence, UridMap& map, Writer&& writer)
{
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &map.feature);
    lv2_atom_forge_set_buffer (&forge, sequence.bytes(), sequence.capacity());
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_sequence_head (&forge, &frame, 0);
    writer (forge);
    lv2_atom_forge_pop (&forge, &frame);
}
} // namespace Lv2TestMessages
