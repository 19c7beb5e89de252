/*
 * Converts the editor's extras to and from an atom object with one property per field. write() and
 * writeRequest() append to a forge whose buffer the caller has set up, while read() and
 * isRequest() tell incoming objects apart by their type. read() fills a fresh UiExtras through
 * readProperty() and hands it out only when each of the seven properties is present and valid, so
 * a caller never sees a half-filled result.
 */
#include "UiExtras.h"

#include "Lv2Atoms.h"
#include "Lv2Uris.h"

#include <lv2/patch/patch.h>

#include <algorithm>
#include <cstring>

bool UiExtras::operator== (const UiExtras& other) const noexcept
{
    // The names are compared only up to their terminator, so bytes left behind it do not matter.
    return std::strcmp (presetName.data(), other.presetName.data()) == 0 && presetIndex == other.presetIndex && presetModified == other.presetModified && editorWidth == other.editorWidth && editorHeight == other.editorHeight && locks == other.locks && followHostTempo == other.followHostTempo;
}

// Mapping the URIs once here lets the message functions compare plain integers.
UiMessageUrids::UiMessageUrids (const LV2_URID_Map& map)
{
    const auto id = [&map] (const char* uri)
    { return map.map (map.handle, uri); };

    atomObject = id (LV2_ATOM__Object);
    atomString = id (LV2_ATOM__String);
    atomFloat = id (LV2_ATOM__Float);
    atomBool = id (LV2_ATOM__Bool);
    atomInt = id (LV2_ATOM__Int);
    atomChunk = id (LV2_ATOM__Chunk);
    atomSequence = id (LV2_ATOM__Sequence);
    eventTransfer = id (LV2_ATOM__eventTransfer);
    extrasType = id (Lv2Uris::extrasType);
    // Asking for a plug-in's properties is the common LV2 request, hosts send it too.
    requestType = id (LV2_PATCH__Get);
    presetName = id (Lv2Uris::presetName);
    presetIndex = id (Lv2Uris::presetIndex);
    presetModified = id (Lv2Uris::presetModified);
    editorWidth = id (Lv2Uris::editorWidth);
    editorHeight = id (Lv2Uris::editorHeight);
    locks = id (Lv2Uris::locks);
    followHostTempo = id (Lv2Uris::followHostTempo);
}

namespace UiMessages
{
namespace
{
constexpr int32_t largestEditorDimension = 65535;

// The exact size check is what makes a following bodyOf() or memcpy stay within the value.
bool isBody (const LV2_Atom* value, uint32_t type, uint32_t size)
{
    return value->type == type && value->size == size;
}

// Copies the bytes instead of casting the pointer, so the body's alignment does not matter. The
// caller must have checked the size with isBody().
template <typename T>
T bodyOf (const LV2_Atom* value)
{
    T result;
    std::memcpy (&result, LV2_ATOM_BODY_CONST (value), sizeof (T));
    return result;
}

// One property into the extras; false when its value is not what the writer puts there.
bool readProperty (UiExtras& extras, uint32_t key, const LV2_Atom* value, const UiMessageUrids& u)
{
    if (key == u.presetName)
    {
        const auto* text = static_cast<const char*> (LV2_ATOM_BODY_CONST (value));
        // The size counts the terminator: "Lead" arrives as 5 bytes with text[4] equal to 0. An
        // empty value must be ruled out before the last byte is looked at, and 1024 bytes is the
        // most that fits.
        if (value->type != u.atomString || value->size == 0 || value->size > extras.presetName.size() || text[value->size - 1] != 0)
            return false;
        // Clearing first removes the tail that a longer name from a repeated property would leave.
        std::fill (extras.presetName.begin(), extras.presetName.end(), 0);
        std::memcpy (extras.presetName.data(), text, value->size);
        return true;
    }
    if (key == u.presetIndex && isBody (value, u.atomFloat, sizeof (float)))
    {
        extras.presetIndex = bodyOf<float> (value);
        return extras.presetIndex == extras.presetIndex; // not NaN
    }
    // An atom Bool has a 32-bit integer body, hence the int32_t; any nonzero value counts as true.
    if ((key == u.presetModified || key == u.followHostTempo) && isBody (value, u.atomBool, sizeof (int32_t)))
    {
        (key == u.presetModified ? extras.presetModified : extras.followHostTempo) = bodyOf<int32_t> (value) != 0;
        return true;
    }
    if ((key == u.editorWidth || key == u.editorHeight) && isBody (value, u.atomInt, sizeof (int32_t)))
    {
        // The value is stored before its range is checked, which does no harm because read() drops
        // the whole result on false.
        const auto dimension = bodyOf<int32_t> (value);
        (key == u.editorWidth ? extras.editorWidth : extras.editorHeight) = dimension;
        return dimension >= 1 && dimension <= largestEditorDimension;
    }
    if (key == u.locks && isBody (value, u.atomChunk, static_cast<uint32_t> (extras.locks.size())))
    {
        std::memcpy (extras.locks.data(), LV2_ATOM_BODY_CONST (value), extras.locks.size());
        return true;
    }
    // An unknown key ends here as well, so a message with an additional property is refused. A new
    // property therefore has to be added to the writer, to this function and to the key list in
    // read() together.
    return false;
}
} // namespace

bool write (LV2_Atom_Forge& forge, const UiMessageUrids& u, const UiExtras& extras)
{
    LV2_Atom_Forge_Frame frame;
    if (lv2_atom_forge_object (&forge, &frame, 0, u.extrasType) == 0)
        return false;

    // The length leaves out the terminator, which the forge appends itself and counts in the
    // atom's size.
    const auto nameBytes = static_cast<uint32_t> (std::strlen (extras.presetName.data()));
    // Forge calls return 0 when the buffer is full, and the chain stops at the first that does.
    // The lock table takes two calls, the atom header with the body's size and then the bytes,
    // which lv2_atom_forge_write also pads to 8.
    const bool written = lv2_atom_forge_key (&forge, u.presetName) != 0 && lv2_atom_forge_string (&forge, extras.presetName.data(), nameBytes) != 0 && lv2_atom_forge_key (&forge, u.presetIndex) != 0 && lv2_atom_forge_float (&forge, extras.presetIndex) != 0 && lv2_atom_forge_key (&forge, u.presetModified) != 0 && lv2_atom_forge_bool (&forge, extras.presetModified) != 0 && lv2_atom_forge_key (&forge, u.editorWidth) != 0 && lv2_atom_forge_int (&forge, extras.editorWidth) != 0 && lv2_atom_forge_key (&forge, u.editorHeight) != 0 && lv2_atom_forge_int (&forge, extras.editorHeight) != 0 && lv2_atom_forge_key (&forge, u.locks) != 0 && lv2_atom_forge_atom (&forge, static_cast<uint32_t> (extras.locks.size()), u.atomChunk) != 0 && lv2_atom_forge_write (&forge, extras.locks.data(), static_cast<uint32_t> (extras.locks.size())) != 0 && lv2_atom_forge_key (&forge, u.followHostTempo) != 0 && lv2_atom_forge_bool (&forge, extras.followHostTempo) != 0;
    // The frame is a local that the forge keeps a pointer to, so it must be popped even after a
    // failed write.
    lv2_atom_forge_pop (&forge, &frame);
    return written;
}

bool writeRequest (LV2_Atom_Forge& forge, const UiMessageUrids& u)
{
    LV2_Atom_Forge_Frame frame;
    if (lv2_atom_forge_object (&forge, &frame, 0, u.requestType) == 0)
        return false;
    lv2_atom_forge_pop (&forge, &frame);
    return true;
}

std::optional<UiExtras> read (const LV2_Atom* atom, const UiMessageUrids& u)
{
    // The size must cover the object's body before its type can be read below.
    if (atom == nullptr || atom->type != u.atomObject || atom->size < sizeof (LV2_Atom_Object_Body))
        return std::nullopt;

    const auto* object = reinterpret_cast<const LV2_Atom_Object*> (atom);
    if (object->body.otype != u.extrasType)
        return std::nullopt;

    UiExtras extras;
    const uint32_t keys[] = { u.presetName, u.presetIndex, u.presetModified, u.editorWidth, u.editorHeight, u.locks, u.followHostTempo };
    // One bit for each entry of keys, in the same order.
    unsigned seen = 0;
    bool sound = true;

    const bool complete = Lv2Atoms::forEachProperty (*object, [&] (uint32_t key, const LV2_Atom& value)
                                                     {
        // After the first bad property the remaining ones are no longer parsed, and a later good
        // one cannot make the message sound again.
        sound = sound && readProperty (extras, key, &value, u);
        // An unknown key is not found and sets bit 7, past the seven real ones; readProperty() has
        // already refused it by then.
        seen |= 1u << (std::find (std::begin (keys), std::end (keys), key) - std::begin (keys)); });

    if (! complete || ! sound)
        return std::nullopt;
    // Seven keys give the mask (1 << 7) - 1 = 127. A message without the locks, bit 5, reaches
    // only 95 and is refused. A repeated key sets its bit again, and its last value stays.
    if (seen != (1u << std::size (keys)) - 1)
        return std::nullopt;
    return extras;
}

bool isRequest (const LV2_Atom* atom, const UiMessageUrids& u)
{
    // Only the object's type is looked at; properties a host adds to its request are ignored.
    return atom != nullptr && atom->type == u.atomObject && atom->size >= sizeof (LV2_Atom_Object_Body) && reinterpret_cast<const LV2_Atom_Object*> (atom)->body.otype == u.requestType;
}
} // namespace UiMessages
