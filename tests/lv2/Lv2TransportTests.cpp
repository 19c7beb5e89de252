// The host's transport as LV2 hosts send it: time:Position objects on the control port, run
// through the built bundle's binary.

#include "Lv2Ports.h"
#include "Lv2TestMessages.h"
#include "SongTransport.h"
#include "TestSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <limits>

using namespace Lv2TestMessages;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// Works out at about 62.5 and goes to the third control port.
constexpr float quarterNotePercent = (16.0f / 26.0f + 0.01f) * 100.0f;

/** What a host's transport says in one message; a field left out is not sent. */
struct Position
{
    // By default the song plays from bar 0 at 90 BPM in 4/4. Fields left off an initialiser list
    // keep these values, so { 0.0f, 0.0f } still sends the bar, the beat and the metre;
    // std::nullopt is what leaves a field out.
    std::optional<float> speed = 1.0f, bpm = 90.0f;
    std::optional<int64_t> bar = 0;
    std::optional<float> barBeat = 0.0f, beatsPerBar = 4.0f;
    std::optional<int32_t> beatUnit = 4;
};

/** One instance of the bundle's plug-in, run block by block as a host runs it. */
class Lv2Instance
{
public:
    Lv2Instance()
    {
        library = dlopen (VORTIQ_LV2_BUNDLE "/libVortiq.so", RTLD_NOW | RTLD_LOCAL);
        // handle stays null, which loaded() reports; tests assert it before using anything else.
        if (library == nullptr)
            return;
        using Entry = const LV2_Descriptor* (*)(uint32_t);
        descriptor = reinterpret_cast<Entry> (dlsym (library, "lv2_descriptor")) (0);

        const LV2_Feature mapFeature{ LV2_URID__map, &map.feature };
        const LV2_Feature* features[] = { &mapFeature, nullptr };
        handle = descriptor->instantiate (descriptor, sampleRate, VORTIQ_LV2_BUNDLE "/", features);

        // The position in this list is the port index. The audio ports are not connected here,
        // since render connects them for each block.
        controls = { 0.0f, 1.0f, quarterNotePercent, 1.0f, 0.0f, 0.0f, 0.0f, 100.0f };
        for (uint32_t i = 0; i < Lv2Ports::numParameters; ++i)
            descriptor->connect_port (handle, i, &controls[i]);
        descriptor->connect_port (handle, Lv2Ports::latency, &latency);
        descriptor->connect_port (handle, Lv2Ports::control, control.get());
        descriptor->connect_port (handle, Lv2Ports::notify, notify.get());
        descriptor->activate (handle);
    }

    ~Lv2Instance()
    {
        // The library is closed last, because deactivate and cleanup are code inside it.
        if (handle != nullptr)
        {
            descriptor->deactivate (handle);
            descriptor->cleanup (handle);
        }
        if (library != nullptr)
            dlclose (library);
    }

    bool loaded() const
    {
        return handle != nullptr;
    }

    /** Ticks "Follow host tempo" as a project reload would: through the state interface. */
    void followHostTempo (bool follow)
    {
        juce::XmlElement element ("Vortiq_Preset");
        element.setAttribute ("followHostTempo", follow ? 1 : 0);
        // Wraps the XML in JUCE's binary form. The result goes into a member because retrieve
        // hands out a pointer to it, which must stay valid while restore reads.
        juce::AudioProcessor::copyXmlToBinary (element, blob);

        const auto retrieve = [] (LV2_State_Handle self, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
        {
            auto& instance = *static_cast<Lv2Instance*> (self);
            // A null answer tells the plug-in that nothing is stored under that key.
            if (key != instance.map.feature.map (instance.map.feature.handle, VORTIQ_LV2_URI "#state"))
                return nullptr;
            *size = instance.blob.getSize();
            *type = instance.map.feature.map (instance.map.feature.handle, LV2_ATOM__Chunk);
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return instance.blob.getData();
        };
        const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
        // On failure ASSERT_EQ leaves this function but not the calling test, which goes on with
        // the failure recorded.
        ASSERT_EQ (state->restore (handle, retrieve, this, 0, nullptr), LV2_STATE_SUCCESS);
    }

    /** Renders a 1 kHz sine heard from songSample on; before each block, messages writes that
        block's control port events (it may write none). */
    juce::AudioBuffer<float> render (int numSamples, int songSample, const std::function<void (int start, LV2_Atom_Forge&)>& messages)
    {
        juce::AudioBuffer<float> input (2, numSamples), output (2, numSamples);
        // The sine's phase follows the song position, so renders that start at different places
        // get the same input where they overlap.
        testing_support::fillSine (input, 1000.0, sampleRate, 0.3f, songSample);

        // The last block may be short: six seconds are 288000 samples, so 562 blocks of 512 and
        // one of 256.
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = juce::jmin (blockSize, numSamples - start);
            // Refilling each time drops the last block's events, so a position written once is
            // heard once. start counts from the beginning of this render, not of the song.
            fill (control, map, [&] (LV2_Atom_Forge& forge)
                  { messages (start, forge); });
            notify.prepareForOutput();
            for (int c = 0; c < 2; ++c)
            {
                // Reconnecting before each run lets the plug-in read and write in place at the
                // right offset, with no copying between blocks.
                descriptor->connect_port (handle, Lv2Ports::inputLeft + static_cast<uint32_t> (c), input.getWritePointer (c, start));
                descriptor->connect_port (handle, Lv2Ports::outputLeft + static_cast<uint32_t> (c), output.getWritePointer (c, start));
            }
            descriptor->run (handle, static_cast<uint32_t> (n));
        }
        return output;
    }

    LV2_URID urid (const char* uri)
    {
        return map.feature.map (map.feature.handle, uri);
    }

    /** Writes one time:Position object at a frame of the block. */
    void writePosition (LV2_Atom_Forge& forge, int64_t frame, const Position& p)
    {
        // Events in a sequence belong in order of time, so several calls within one block need
        // frames that do not go backwards.
        lv2_atom_forge_frame_time (&forge, frame);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, urid (LV2_TIME__Position));
        const auto key = [&] (const char* uri)
        { lv2_atom_forge_key (&forge, urid (uri)); };
        // Tests whether a value is present, not what it is: a speed or tempo of 0 is still sent.
        if (p.speed)
            key (LV2_TIME__speed), lv2_atom_forge_float (&forge, *p.speed);
        if (p.bpm)
            key (LV2_TIME__beatsPerMinute), lv2_atom_forge_float (&forge, *p.bpm);
        // Bar goes out as a 64-bit long and the beat unit as a 32-bit int, unlike the floats
        // around them.
        if (p.bar)
            key (LV2_TIME__bar), lv2_atom_forge_long (&forge, *p.bar);
        if (p.barBeat)
            key (LV2_TIME__barBeat), lv2_atom_forge_float (&forge, *p.barBeat);
        if (p.beatsPerBar)
            key (LV2_TIME__beatsPerBar), lv2_atom_forge_float (&forge, *p.beatsPerBar);
        if (p.beatUnit)
            key (LV2_TIME__beatUnit), lv2_atom_forge_int (&forge, *p.beatUnit);
        // Closes the object, so that whatever is written next is an event of its own and not
        // another property.
        lv2_atom_forge_pop (&forge, &object);
    }

    UridMap map;
    std::array<float, Lv2Ports::numParameters> controls{};

private:
    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    float latency = 0.0f;
    Sequence control, notify;
    juce::MemoryBlock blob;
};

// Copies a stretch of both channels; from + length must lie within the buffer.
juce::AudioBuffer<float> part (const juce::AudioBuffer<float>& buffer, int from, int length)
{
    juce::AudioBuffer<float> result (2, length);
    for (int c = 0; c < 2; ++c)
        result.copyFrom (c, 0, buffer, c, from, length);
    return result;
}
} // namespace

TEST (Lv2Transport, QuarterNoteSweepLastsAQuarterNoteOfTheSong)
{
    // LV2 counts tempo and beats in the metre's note value: 180 eighths a minute is 90 quarters.
    const struct
    {
        bool follow;
        Position position;
        // Seconds per sweep, one quarter note long: 60 / 90 is 0.667 and 60 / 75 is 0.8.
        double period;
    } cases[] = {
        { true, {}, 2.0 / 3.0 },
        { true, { 1.0f, 180.0f, 0, 0.0f, 6.0f, 8 }, 2.0 / 3.0 },
        { true, { 1.0f, 75.0f, 0, 0.0f, 3.0f, 4 }, 0.8 },
        { false, {}, 0.5 }, // the fixed 120 BPM
    };

    for (const auto& c : cases)
    {
        // A fresh instance for each case, so no tempo or sweep position carries over from the one
        // before.
        Lv2Instance instance;
        ASSERT_TRUE (instance.loaded());
        instance.followHostTempo (c.follow);

        // Sent once, as hosts that tell only changes do; the plug-in counts on from there.
        const auto output = instance.render (static_cast<int> (sampleRate * 6), 0, [&] (int start, LV2_Atom_Forge& forge)
                                             {
            if (start == 0)
                instance.writePosition (forge, 0, c.position); });
        // The 5 ms tolerance is far smaller than the gap between the fixed 0.5 s and the followed
        // 0.667 s, so a case that ignored the host could not pass as one that followed it.
        EXPECT_NEAR (testing_support::sweepPeriodSeconds (output, sampleRate, 0.4, 0.95), c.period, 0.005) << c.period;
    }
}

TEST (Lv2Transport, TheEditorsSwitchReachesTheSweep)
{
    // The user interface sends its extras on the control port, the option among them.
    Lv2Instance instance;
    ASSERT_TRUE (instance.loaded());
    const UiMessageUrids urids (instance.map.feature);
    UiExtras extras;
    extras.followHostTempo = true;

    // Both events share frame 0 of the first block, with the switch written ahead of the position.
    const auto output = instance.render (static_cast<int> (sampleRate * 6), 0, [&] (int start, LV2_Atom_Forge& forge)
                                         {
        if (start != 0)
            return;
        lv2_atom_forge_frame_time (&forge, 0);
        UiMessages::write (forge, urids, extras);
        instance.writePosition (forge, 0, {}); });
    // With the option off the sweep would last 0.5 s, so 0.667 s shows that the switch arrived.
    EXPECT_NEAR (testing_support::sweepPeriodSeconds (output, sampleRate, 0.4, 0.95), 2.0 / 3.0, 0.005);
}

TEST (Lv2Transport, RendersStartedAtDifferentSongPositionsAgreeWhereTheyMeet)
{
    const int length = static_cast<int> (sampleRate * 6);
    // One bar of four beats at 90 BPM lasts 2.667 s, which is 128000 samples.
    const int offset = static_cast<int> (4.0 * 60.0 / 90.0 * sampleRate); // bar 2
    // Half a second left out of the comparison, as the later render starts without the history the
    // other has by then.
    const int settle = static_cast<int> (sampleRate * 0.5);

    Lv2Instance fromStart, fromBar2;
    ASSERT_TRUE (fromStart.loaded() && fromBar2.loaded());
    fromStart.followHostTempo (true);
    fromBar2.followHostTempo (true);

    // One host tells the position at every block, the other once, in the middle of a block.
    const auto whole = fromStart.render (length, 0, [&] (int start, LV2_Atom_Forge& forge)
                                         {
        // At sample 153600, for example, 3.2 s have passed, which is 4.8 beats: bar 1, beat 0.8.
        const double beats = start / sampleRate * 90.0 / 60.0;
        Position p;
        p.bar = static_cast<int64_t> (beats / 4.0);
        p.barBeat = static_cast<float> (beats - 4.0 * static_cast<double> (*p.bar));
        fromStart.writePosition (forge, 0, p); });

    constexpr int frame = 200;
    const auto later = fromBar2.render (length - offset, offset, [&] (int start, LV2_Atom_Forge& forge)
                                        {
        if (start != 0)
            return;
        Position p;
        // Bars count from 0, so this is the song's second bar, where this render begins.
        p.bar = 1;
        // The position holds for frame 200, not for the block's start, so the beat has moved on by
        // 200 samples: 200 / 48000 * 1.5 = 0.00625.
        p.barBeat = static_cast<float> (frame / sampleRate * 90.0 / 60.0);
        fromBar2.writePosition (forge, frame, p); });

    // 288000 - 128000 - 24000 leaves 136000 samples, about 2.8 s, to compare.
    const int overlap = length - offset - settle;
    // The same song moment is at offset + settle in one render and at settle in the other.
    EXPECT_LT (testing_support::maxAbsDifference (part (whole, offset + settle, overlap), part (later, settle, overlap)), 1e-4f);
}

TEST (Lv2Transport, MessagesNoSongHasAreHarmless)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    const int length = static_cast<int> (sampleRate);

    // Stopped, an unusable tempo leaves the sweep exactly as at the fixed tempo.
    Lv2Instance reference;
    ASSERT_TRUE (reference.loaded());
    // Gets no messages and no follow option, so it runs at the fixed tempo the other outputs must
    // match.
    const auto expected = reference.render (length, 0, [] (int, LV2_Atom_Forge&) {});

    // Speed 0 means stopped. The second value is the tempo under test, and the last entry leaves
    // out tempo, bar and beat.
    const Position bad[] = {
        { 0.0f, nan }, { 0.0f, 0.0f }, { 0.0f, -90.0f }, { 0.0f, infinity }, { 0.0f, 1.0e9f }, { 0.0f, 4.0f }, { 0.0f, std::nullopt, std::nullopt, std::nullopt }, // nothing but the speed
    };
    for (const auto& position : bad)
    {
        Lv2Instance instance;
        ASSERT_TRUE (instance.loaded());
        instance.followHostTempo (true);
        const auto output = instance.render (length, 0, [&] (int start, LV2_Atom_Forge& forge)
                                             {
            if (start == 0)
                instance.writePosition (forge, 0, position); });
        // The difference must be exactly zero, not merely small. A case without a tempo is printed
        // as -1.
        EXPECT_EQ (testing_support::maxAbsDifference (output, expected), 0.0f) << (position.bpm ? *position.bpm : -1.0f);
        EXPECT_TRUE (testing_support::isCleanOutput (output));
    }

    // Playing, with positions no better, and objects cut short.
    Lv2Instance instance;
    ASSERT_TRUE (instance.loaded());
    instance.followHostTempo (true);
    const auto output = instance.render (length * 2, 0, [&] (int start, LV2_Atom_Forge& forge)
                                         {
        Position p;
        // Alternates by block: the tempo is NaN in one block of four, and the beat is infinite in
        // one of two, so the bad values meet in different combinations.
        p.bpm = start % 2048 == 0 ? nan : 1.0e9f;
        p.barBeat = start % 1024 == 0 ? infinity : -3.0e30f;
        // The largest 64-bit bar number would overflow if it were multiplied by the beats per bar
        // as an integer.
        p.bar = std::numeric_limits<int64_t>::max();
        // Moves the event about within the block, to frame 212 at start 512 for instance. It stays
        // below 300, so the event at 400 still comes after it.
        instance.writePosition (forge, start % 300, p);

        // A position whose last property claims more than the object holds.
        lv2_atom_forge_frame_time (&forge, 400);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, instance.urid (LV2_TIME__Position));
        lv2_atom_forge_key (&forge, instance.urid (LV2_TIME__beatsPerMinute));
        // Remembers where the next atom will be written, so that its header can be changed
        // afterwards.
        auto* value = reinterpret_cast<LV2_Atom*> (forge.buf + forge.offset);
        lv2_atom_forge_float (&forge, 90.0f);
        lv2_atom_forge_pop (&forge, &object);
        // Changed after the pop, so the object's own size stays right while the float inside, 4
        // bytes long, claims 4096.
        value->size = 4096; });
    // No expected sweep is compared here, since such positions have no right answer; the output
    // just has to pass the general check.
    EXPECT_TRUE (testing_support::isCleanOutput (output));
}
