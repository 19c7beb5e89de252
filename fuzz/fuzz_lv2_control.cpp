// An LV2 host writes what it likes into the control port: its transport's time:Position
// objects and, passed on, the user interface's messages. Both readers of the port must never
// read outside the sequence, and the song position they take in must stay a number.

#include "FuzzChecks.h"

#include "Lv2Transport.h"
#include "Lv2UiLink.h"

#include <lv2/time/time.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Fixed numbers for the URIs both readers know, so that seeds can name them: the first is 1.
const char* const knownUris[] = { LV2_ATOM__Sequence, LV2_ATOM__Object, LV2_ATOM__Int, LV2_ATOM__Long,
                                  LV2_ATOM__Float, LV2_ATOM__Double, LV2_TIME__Position, LV2_TIME__speed,
                                  LV2_TIME__beatsPerMinute, LV2_TIME__beatUnit, LV2_TIME__bar, LV2_TIME__barBeat,
                                  LV2_TIME__beatsPerBar, LV2_TIME__beat };

LV2_URID mapUri (LV2_URID_Map_Handle, const char* uri)
{
    static std::vector<std::string> others;
    for (size_t i = 0; i < std::size (knownUris); ++i)
        if (std::strcmp (uri, knownUris[i]) == 0)
            return static_cast<LV2_URID> (i + 1);
    for (size_t i = 0; i < others.size(); ++i)
        if (others[i] == uri)
            return static_cast<LV2_URID> (std::size (knownUris) + i + 1);
    others.emplace_back (uri);
    return static_cast<LV2_URID> (std::size (knownUris) + others.size());
}

LV2_URID_Map map{ nullptr, mapUri };
} // namespace

// The input is the sequence's body; the header in front says it is a sequence of that size.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;

    std::vector<uint64_t> words ((sizeof (LV2_Atom) + size + 7) / 8 + 1);
    auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (words.data());
    sequence->atom.type = 1;
    sequence->atom.size = static_cast<uint32_t> (size);
    std::memcpy (&sequence->body, data, size);

    Lv2Transport transport (&map);
    transport.read (sequence, 512, 48000.0);
    transport.advance (512, 48000.0);
    for (const auto& value : { transport.playHead.bpm, transport.playHead.quarterNotes })
        if (value.has_value())
            fuzz_checks::require (! std::isnan (*value));

    Lv2UiLink link (&map);
    link.connectControl (sequence);
    link.run();
    fuzz_checks::require (std::strlen (link.current().presetName.data()) <= UiExtras::maximumNameBytes);
    return 0;
}
