/*
 * Turns the time:Position objects in a block's control sequence into the play head's speed, tempo
 * and quarter-note position. The constructor maps the URIDs, read() picks the events that count,
 * and take() gathers one object's properties through numberOf(). The play head changes only after
 * the whole object has been walked, so a truncated message leaves it as it was.
 */
#include "Lv2Transport.h"

#include "Lv2Atoms.h"

#include <lv2/time/time.h>

#include <cmath>
#include <cstring>

Lv2Transport::Lv2Transport (const LV2_URID_Map* map)
{
    if (map == nullptr)
        return;

    const auto id = [map] (const char* uri)
    { return map->map (map->handle, uri); };

    // The values must stand in the order in which Urids declares its fields. They all have the
    // same type, so a swapped pair would still compile.
    urids = Urids{ id (LV2_TIME__Position), id (LV2_ATOM__Sequence), id (LV2_ATOM__Object),
                   id (LV2_ATOM__Int), id (LV2_ATOM__Long), id (LV2_ATOM__Float), id (LV2_ATOM__Double),
                   id (LV2_TIME__speed), id (LV2_TIME__beatsPerMinute), id (LV2_TIME__beatUnit), id (LV2_TIME__bar),
                   id (LV2_TIME__barBeat), id (LV2_TIME__beatsPerBar), id (LV2_TIME__beat) };
}

void Lv2Transport::read (const LV2_Atom_Sequence* control, uint32_t numSamples, double sampleRate) noexcept
{
    // take() and numberOf() use the URIDs without checking them, so they rely on this test.
    if (! urids.has_value() || control == nullptr || control->atom.type != urids->sequence)
        return;

    Lv2Atoms::forEachEvent (*control, [&] (const LV2_Atom_Event& event)
                            {
        const auto& body = event.body;
        if (body.type != urids->object || body.size < sizeof (LV2_Atom_Object_Body))
            return;
        const auto& object = reinterpret_cast<const LV2_Atom_Object&> (body);
        if (object.body.otype == urids->position && event.time.frames >= 0 && event.time.frames < numSamples)
            take (object, event.time.frames, sampleRate); });
}

std::optional<double> Lv2Transport::numberOf (const LV2_Atom& value) const noexcept
{
    const auto* body = LV2_ATOM_BODY_CONST (&value);
    // The argument only selects the type to read; its value is overwritten. The body must have
    // exactly that type's size, and NaN or infinity counts as no number.
    const auto read = [&] (auto typed) -> std::optional<double>
    {
        if (value.size != sizeof (typed))
            return std::nullopt;
        std::memcpy (&typed, body, sizeof (typed));
        const auto number = static_cast<double> (typed);
        return std::isfinite (number) ? std::optional<double> (number) : std::nullopt;
    };

    if (value.type == urids->atomInt)
        return read (int32_t{});
    if (value.type == urids->atomLong)
        return read (int64_t{});
    if (value.type == urids->atomFloat)
        return read (float{});
    if (value.type == urids->atomDouble)
        return read (double{});
    return std::nullopt;
}

void Lv2Transport::take (const LV2_Atom_Object& position, int64_t frame, double sampleRate) noexcept
{
    std::optional<double> speed, bpm, beatUnit, bar, barBeat, beatsPerBar, beat;
    const auto complete = Lv2Atoms::forEachProperty (position, [&] (uint32_t key, const LV2_Atom& value)
                                                     {
        // When a key is repeated the last value counts, and an unreadable one clears what came
        // before.
        for (auto [field, uri] : { std::pair (&speed, urids->speed), std::pair (&bpm, urids->beatsPerMinute),
                                   std::pair (&beatUnit, urids->beatUnit), std::pair (&bar, urids->bar),
                                   std::pair (&barBeat, urids->barBeat), std::pair (&beatsPerBar, urids->beatsPerBar),
                                   std::pair (&beat, urids->beat) })
            if (key == uri)
                *field = numberOf (value); });
    if (! complete)
        return;

    // LV2 counts beats in the metre's note value; the sweep counts quarter notes.
    const double quartersPerBeat = beatUnit.has_value() && *beatUnit >= 1.0 ? 4.0 / *beatUnit : 1.0;

    // Speed and tempo keep their earlier values when the message leaves them out, whereas a
    // missing position is cleared below.
    if (speed.has_value())
        playHead.speed = *speed;
    // At 120 beats a minute with a beat unit of 8, this gives 120 * 4 / 8 = 60 quarter notes a
    // minute.
    if (bpm.has_value())
        playHead.bpm = *bpm * quartersPerBeat;

    // With beat unit 8, six beats to the bar, bar 2 and bar beat 3, the position is (2 * 6 + 3) *
    // 0.5 = 7.5 quarter notes. The plain beat count serves only when one of these three is
    // missing.
    if (bar.has_value() && barBeat.has_value() && beatsPerBar.has_value())
        playHead.quarterNotes = (*bar * *beatsPerBar + *barBeat) * quartersPerBeat;
    else if (beat.has_value())
        playHead.quarterNotes = *beat * quartersPerBeat;
    else
        playHead.quarterNotes.reset();

    // The message holds for its own frame; the processor reads the block's first sample.
    playHead.advance (-static_cast<double> (frame), sampleRate);
}
