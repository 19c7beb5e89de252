#pragma once

#include "processor/SongPlayHead.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <optional>

/** The host's transport as LV2 hosts tell it: time:Position objects on the control port. It
    keeps a play head the processor reads, which moves on by itself between the host's
    messages, since hosts send them only when the transport changes. */
class Lv2Transport
{
public:
    /** Without the host's URID map no position can be read, and the play head reports none. */
    explicit Lv2Transport (const LV2_URID_Map* map);

    /** Audio thread: takes the block's position messages in, as they stand at its first sample.
        A message timed outside the block is not the block's, and is left out. */
    void read (const LV2_Atom_Sequence* control, uint32_t numSamples, double sampleRate) noexcept;

    /** Audio thread: after samples were played. */
    void advance (uint32_t samples, double sampleRate) noexcept
    {
        playHead.advance (static_cast<double> (samples), sampleRate);
    }

    SongPlayHead playHead;

private:
    struct Urids
    {
        LV2_URID position, sequence, object;
        LV2_URID atomInt, atomLong, atomFloat, atomDouble;
        LV2_URID speed, beatsPerMinute, beatUnit, bar, barBeat, beatsPerBar, beat;
    };

    std::optional<double> numberOf (const LV2_Atom& value) const noexcept;
    void take (const LV2_Atom_Object& position, int64_t frame, double sampleRate) noexcept;

    std::optional<Urids> urids;
};
