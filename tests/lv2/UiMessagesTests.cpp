/*
 * Checks the extras message that travels between the instance and its user interface as atom
 * bytes, then the step from a processor's fields to those extras and back. Fixture forges messages
 * with the same URID map the reader is given: sound ones have to come back equal, damaged ones
 * have to be refused whole. The ProcessorExtras tests leave the atoms out and work on
 * VortiqAudioProcessor objects and UiExtras directly.
 */
#include "Lv2TestMessages.h"
#include "ProcessorExtras.h"

#include "processor/VortiqAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Lv2TestMessages;

namespace
{
// Owns the bytes of one message. The 64-bit words give the 8-byte alignment that atoms need, and
// 512 of them hold 4096 bytes. Pointers from atom() are good only as long as this object lives.
struct Forged
{
    std::array<uint64_t, 512> words{};
    const LV2_Atom* atom() const
    {
        return reinterpret_cast<const LV2_Atom*> (words.data());
    }
    LV2_Atom* atom()
    {
        return reinterpret_cast<LV2_Atom*> (words.data());
    }
};

struct Fixture
{
    // Has to come before urids, which is initialised from its feature.
    UridMap map;
    UiMessageUrids urids{ map.feature };

    Forged forge (const std::function<void (LV2_Atom_Forge&)>& writer)
    {
        Forged out;
        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &map.feature);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (out.words.data()), sizeof (out.words));
        writer (forge);
        // Atoms contain sizes and offsets but no pointers, so a finished message stays intact when
        // it is copied out of here or into the table of cases.
        return out;
    }

    Forged written (const UiExtras& extras)
    {
        return forge ([&] (LV2_Atom_Forge& f)
                      { EXPECT_TRUE (UiMessages::write (f, urids, extras)); });
    }
};
} // namespace

TEST (UiMessages, ExtrasComeBackAsTheyWereWritten)
{
    Fixture f;
    for (auto extras : { UiExtras{}, sampleExtras() })
    {
        const auto message = f.written (extras);
        const auto read = UiMessages::read (message.atom(), f.urids);
        ASSERT_TRUE (read.has_value());
        EXPECT_TRUE (*read == extras);
    }

    // The longest name the message holds.
    auto longest = sampleExtras();
    // The last element is spared for the terminating zero, which the strlen check below relies on.
    std::fill (longest.presetName.begin(), longest.presetName.end() - 1, 'x');
    // The temporary message lives until the end of this statement; the extras that were read hold
    // their own characters and may be used afterwards.
    const auto read = UiMessages::read (f.written (longest).atom(), f.urids);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (std::strlen (read->presetName.data()), UiExtras::maximumNameBytes);
}

TEST (UiMessages, RequestIsThePatchGetHostsAlsoSend)
{
    Fixture f;
    const auto request = f.forge ([&] (LV2_Atom_Forge& forge)
                                  { EXPECT_TRUE (UiMessages::writeRequest (forge, f.urids)); });
    EXPECT_TRUE (UiMessages::isRequest (request.atom(), f.urids));
    // A URID map gives the same number for the same URI each time, so mapping the patch:Get URI
    // again is a valid comparison.
    EXPECT_EQ (reinterpret_cast<const LV2_Atom_Object*> (request.atom())->body.otype, f.map.feature.map (f.map.feature.handle, LV2_PATCH__Get));
    // The two kinds of message exclude each other: extras are no request, and a request yields no
    // extras.
    EXPECT_FALSE (UiMessages::isRequest (f.written (sampleExtras()).atom(), f.urids));
    EXPECT_FALSE (UiMessages::read (request.atom(), f.urids).has_value());
}

// Every damaged form is refused as a whole, so nothing half-read reaches the editor.
TEST (UiMessages, DamagedExtrasAreRefused)
{
    Fixture f;
    const auto& u = f.urids;

    // Writes the extras' properties with one of them replaced by `replace` (which may write
    // nothing, or something else in its place).
    const auto withProperty = [&f, &u] (LV2_URID replacedKey, const std::function<void (LV2_Atom_Forge&)>& replace)
    {
        const auto extras = sampleExtras();
        return f.forge ([&] (LV2_Atom_Forge& forge)
                        {
            LV2_Atom_Forge_Frame frame;
            lv2_atom_forge_object (&forge, &frame, 0, u.extrasType);
            // Writes one property, or leaves its whole place, key included, to `replace`. The
            // other six stay sound, so a refusal can be put down to the one that was replaced.
            const auto property = [&] (LV2_URID key, const std::function<void()>& value)
            {
                if (key == replacedKey)
                    return replace (forge);
                lv2_atom_forge_key (&forge, key);
                value();
            };
            property (u.presetName, [&] { lv2_atom_forge_string (&forge, extras.presetName.data(), (uint32_t) std::strlen (extras.presetName.data())); });
            property (u.presetIndex, [&] { lv2_atom_forge_float (&forge, extras.presetIndex); });
            property (u.presetModified, [&] { lv2_atom_forge_bool (&forge, true); });
            property (u.editorWidth, [&] { lv2_atom_forge_int (&forge, extras.editorWidth); });
            property (u.editorHeight, [&] { lv2_atom_forge_int (&forge, extras.editorHeight); });
            // lv2_atom_forge_atom writes just the header, with the size and type; the 100 bytes
            // must follow it directly. lv2_atom_forge_write then pads them to 104, the next
            // multiple of 8.
            property (u.locks, [&] { lv2_atom_forge_atom (&forge, 100, u.atomChunk); lv2_atom_forge_write (&forge, extras.locks.data(), 100); });
            property (u.followHostTempo, [&] { lv2_atom_forge_bool (&forge, true); });
            lv2_atom_forge_pop (&forge, &frame); });
    };
    // Builds a replacement that writes a key of its own before the value. That key may differ from
    // the one it stands in for, which is how a property can appear twice or an unknown one slip
    // in. Key and value are captured by copy because the returned writer outlives this call.
    const auto keyed = [] (LV2_URID key, std::function<void (LV2_Atom_Forge&)> value)
    {
        return [key, value] (LV2_Atom_Forge& forge)
        {
            lv2_atom_forge_key (&forge, key);
            value (forge);
        };
    };
    const auto nothing = [] (LV2_Atom_Forge&) {};
    const std::string tooLong (UiExtras::maximumNameBytes + 1, 'x');
    // One byte short of the 100 that a sound message carries.
    const std::array<uint8_t, 99> shortLocks{};

    struct Case
    {
        const char* what;
        Forged message;
    };
    // These messages are well-formed atoms whose content is wrong in one place. Where the width
    // comes twice there are still seven properties, so counting them would not reveal that the
    // height is absent; the same holds for the unknown property that takes the place of the locks.
    std::vector<Case> cases = {
        { "no name", withProperty (u.presetName, nothing) },
        { "no locks", withProperty (u.locks, nothing) },
        { "width twice, no height", withProperty (u.editorHeight, keyed (u.editorWidth, [] (LV2_Atom_Forge& fg)
                                                                         { lv2_atom_forge_int (&fg, 700); })) },
        { "a name too long", withProperty (u.presetName, keyed (u.presetName, [&] (LV2_Atom_Forge& fg)
                                                                { lv2_atom_forge_string (&fg, tooLong.data(), (uint32_t)tooLong.size()); })) },
        { "a name as a number", withProperty (u.presetName, keyed (u.presetName, [] (LV2_Atom_Forge& fg)
                                                                   { lv2_atom_forge_int (&fg, 1); })) },
        { "an index that is not a number", withProperty (u.presetIndex, keyed (u.presetIndex, [] (LV2_Atom_Forge& fg)
                                                                               { lv2_atom_forge_float (&fg, std::nanf ("")); })) },
        { "width 0", withProperty (u.editorWidth, keyed (u.editorWidth, [] (LV2_Atom_Forge& fg)
                                                         { lv2_atom_forge_int (&fg, 0); })) },
        { "height above 65535", withProperty (u.editorHeight, keyed (u.editorHeight, [] (LV2_Atom_Forge& fg)
                                                                     { lv2_atom_forge_int (&fg, 70000); })) },
        { "width as a float", withProperty (u.editorWidth, keyed (u.editorWidth, [] (LV2_Atom_Forge& fg)
                                                                  { lv2_atom_forge_float (&fg, 700.0f); })) },
        { "99 locks", withProperty (u.locks, keyed (u.locks, [&] (LV2_Atom_Forge& fg)
                                                    { lv2_atom_forge_atom (&fg, 99, u.atomChunk); lv2_atom_forge_write (&fg, shortLocks.data(), 99); })) },
        { "no tempo option", withProperty (u.followHostTempo, nothing) },
        { "the tempo option as an int", withProperty (u.followHostTempo, keyed (u.followHostTempo, [] (LV2_Atom_Forge& fg)
                                                                                { lv2_atom_forge_int (&fg, 1); })) },
        { "an unknown property", withProperty (u.locks, keyed (u.atomInt, [] (LV2_Atom_Forge& fg)
                                                               { lv2_atom_forge_int (&fg, 1); })) },
    };

    // Damage done to the bytes of a sound message.
    const auto damaged = [&] (const char* what, const std::function<void (LV2_Atom*)>& damage)
    {
        // Starts from a fresh sound message each time, so the damage of one case does not carry
        // over to the next.
        auto message = f.written (sampleExtras());
        damage (message.atom());
        cases.push_back ({ what, message });
    };
    damaged ("another object type", [&] (LV2_Atom* a)
             { reinterpret_cast<LV2_Atom_Object*> (a)->body.otype = u.requestType; });
    damaged ("not an object", [&] (LV2_Atom* a)
             { a->type = u.atomChunk; });
    // An object's body begins with 8 bytes, its id and its type. With a size of 4 the type already
    // lies outside the atom.
    damaged ("shorter than an object", [] (LV2_Atom* a)
             { a->size = 4; });
    // Only the stated size shrinks while the bytes behind it stay in the buffer, so a reader that
    // ignored the size would still find a whole message.
    damaged ("cut inside a property", [] (LV2_Atom* a)
             { a->size -= 60; });
    damaged ("a name without its end", [] (LV2_Atom* a)
             {
        // The first property starts right after the 16-byte object header. Its own key, context
        // and value header take another 16 bytes, so name + 1 points at the characters. A string
        // atom's size includes the terminating zero, which makes size - 1 the position of that
        // zero.
        auto* name = reinterpret_cast<LV2_Atom_Property_Body*> (reinterpret_cast<uint8_t*> (a) + sizeof (LV2_Atom_Object));
        reinterpret_cast<char*> (name + 1)[name->value.size - 1] = 'x'; });
    damaged ("a property claiming more than the object holds", [] (LV2_Atom* a)
             {
        auto* name = reinterpret_cast<LV2_Atom_Property_Body*> (reinterpret_cast<uint8_t*> (a) + sizeof (LV2_Atom_Object));
        // Close to the top of the 32-bit range on purpose: adding the 16 bytes of a property
        // header to 0xfffffff0 wraps round to 0, so a bounds check done in 32 bits would let it
        // pass.
        name->value.size = 0xfffffff0u; });

    for (const auto& c : cases)
        EXPECT_FALSE (UiMessages::read (c.message.atom(), f.urids).has_value()) << c.what;
    EXPECT_FALSE (UiMessages::read (nullptr, f.urids).has_value());
}

TEST (ProcessorExtras, MoveBetweenProcessorAndMessage)
{
    // Two separate processors, so a value set on the source can reach the target only through the
    // extras.
    VortiqAudioProcessor source, target;
    source.presetName = juce::String::fromUTF8 ("Vintage Fast – Ü");
    source.presetIndex = 4.0f;
    source.settings->presetModified = true;
    source.editorWidth = 1050;
    source.editorHeight = 810;
    source.parameterLocks[3] = 1;
    source.followHostTempo = true;

    ProcessorExtras::apply (ProcessorExtras::extrasOf (source), target);
    EXPECT_EQ (target.presetName, source.presetName);
    EXPECT_EQ (target.presetIndex, 4.0f);
    EXPECT_TRUE (target.settings->presetModified);
    EXPECT_EQ (target.editorWidth, 1050);
    EXPECT_EQ (target.editorHeight, 810);
    EXPECT_EQ (target.parameterLocks, source.parameterLocks);
    EXPECT_TRUE (target.followHostTempo);
}

TEST (ProcessorExtras, LongNamesAreCutAtACharacterAndBrokenNamesLeftOut)
{
    VortiqAudioProcessor processor;
    // 1022 ASCII bytes, then a two-byte character that would straddle the limit.
    processor.presetName = juce::String (std::string (1022, 'a')) + juce::String::fromUTF8 ("é");
    const auto extras = ProcessorExtras::extrasOf (processor);
    // The cut falls at 1022 and not at 1023, because keeping the first half of the two-byte
    // character would leave invalid UTF-8.
    EXPECT_EQ (std::strlen (extras.presetName.data()), 1022u);

    auto broken = sampleExtras();
    // In UTF-8 the byte 0xc0 can never begin a valid character, since it would spell in two bytes
    // what fits in one. The name is therefore broken although it ends properly.
    const char overlong[] = { 'a', (char)0xc0, (char)0xaf, 0 };
    std::memcpy (broken.presetName.data(), overlong, sizeof (overlong));
    processor.presetName = "Kept";
    ProcessorExtras::apply (broken, processor);
    EXPECT_EQ (processor.presetName, "Kept");
    EXPECT_EQ (processor.editorWidth, 1050); // the rest still applies
}
