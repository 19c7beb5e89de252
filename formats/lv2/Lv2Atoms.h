#pragma once

#include <lv2/atom/atom.h>

#include <cstddef>
#include <cstdint>

/** Walks what a host hands over in atoms. Every item is checked against its container's end
    before it is read, so a size that claims more than the container holds cannot lead the
    reader past it. */
namespace Lv2Atoms
{
/** Atoms in a sequence or an object start on 8-byte boundaries. */
constexpr size_t padded (size_t bytes) noexcept
{
    return (bytes + 7) & ~size_t (7);
}

/** Calls visit (const LV2_Atom_Event&) for each whole event of a sequence. */
template <typename Visit>
void forEachEvent (const LV2_Atom_Sequence& sequence, Visit&& visit) noexcept
{
    const auto* p = reinterpret_cast<const uint8_t*> (&sequence.body) + sizeof (LV2_Atom_Sequence_Body);
    const auto* end = reinterpret_cast<const uint8_t*> (&sequence.body) + sequence.atom.size;

    while (p < end && static_cast<size_t> (end - p) >= sizeof (LV2_Atom_Event))
    {
        const auto* event = reinterpret_cast<const LV2_Atom_Event*> (p);
        const auto eventBytes = sizeof (LV2_Atom_Event) + static_cast<size_t> (event->body.size);
        if (eventBytes > static_cast<size_t> (end - p))
            return;

        visit (*event);
        p += padded (eventBytes);
    }
}

/** Calls visit (key, const LV2_Atom&) for each whole property of an object; false when the
    object is cut short inside a property. */
template <typename Visit>
bool forEachProperty (const LV2_Atom_Object& object, Visit&& visit) noexcept
{
    const auto* begin = reinterpret_cast<const uint8_t*> (&object.body);
    const auto* end = begin + object.atom.size;
    const auto* p = begin + sizeof (LV2_Atom_Object_Body);

    while (p < end)
    {
        if (static_cast<size_t> (end - p) < sizeof (LV2_Atom_Property_Body))
            return false;
        const auto* property = reinterpret_cast<const LV2_Atom_Property_Body*> (p);
        const auto valueBytes = static_cast<size_t> (property->value.size);
        if (valueBytes > static_cast<size_t> (end - p) - sizeof (LV2_Atom_Property_Body))
            return false;

        visit (property->key, property->value);
        const auto step = padded (sizeof (LV2_Atom_Property_Body) + valueBytes);
        if (step > static_cast<size_t> (end - p))
            break;
        p += step;
    }
    return true;
}
} // namespace Lv2Atoms
