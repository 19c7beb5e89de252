#include "Lv2TestMessages.h"
#include "Lv2UiLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace Lv2TestMessages;

namespace
{
struct LinkFixture
{
    // Declared ahead of urids and link because members are built in declaration order and both
    // take its feature.
    UridMap map;
    UiMessageUrids urids{ map.feature };
    Lv2UiLink link{ &map.feature };
    Sequence control, notify;

    LinkFixture()
    {
        link.connectControl (control.get());
        link.connectNotify (notify.get());
        fill (control, map, [] (LV2_Atom_Forge&) {});
    }

    /** One run() with these messages from the user interface; returns what went back. */
    template <typename Writer>
    std::vector<UiExtras> run (Writer&& writer)
    {
        fill (control, map, writer);
        // Needed again for every block: in LV2 an output atom port's size tells the plugin its
        // capacity before run() and holds the size of the written data after it.
        notify.prepareForOutput();
        link.run();

        std::vector<UiExtras> sent;
        for (const auto* atom : notify.events())
        {
            const auto extras = UiMessages::read (atom, urids);
            EXPECT_TRUE (extras.has_value());
            if (extras)
                sent.push_back (*extras);
        }
        return sent;
    }

    std::vector<UiExtras> run()
    {
        return run ([] (LV2_Atom_Forge&) {});
    }

    auto request()
    {
        return [this] (LV2_Atom_Forge& f)
        {
            // Each event in a sequence needs its time stamp written before its body.
            lv2_atom_forge_frame_time (&f, 0);
            UiMessages::writeRequest (f, urids);
        };
    }

    auto send (const UiExtras& extras)
    {
        // Copies the extras, so the writer can outlive a temporary such as numbered (k).
        return [this, extras] (LV2_Atom_Forge& f)
        {
            lv2_atom_forge_frame_time (&f, 0);
            UiMessages::write (f, urids, extras);
        };
    }
};

// Derives name, width and height from one number, so a mixture of two messages can be recognised:
// 1234 gives the name "1234", width 1234 and height 2234.
UiExtras numbered (int k)
{
    UiExtras extras;
    const auto name = std::to_string (k);
    std::memcpy (extras.presetName.data(), name.c_str(), name.size() + 1);
    extras.editorWidth = 1000 + k % 1000;
    extras.editorHeight = 2000 + k % 1000;
    return extras;
}
} // namespace

TEST (Lv2UiLink, AnswersARequestWithTheExtrasItHolds)
{
    LinkFixture f;
    f.link.replace (sampleExtras());
    f.run(); // the replaced extras go out on their own once

    const auto answer = f.run (f.request());
    ASSERT_EQ (answer.size(), 1u);
    EXPECT_TRUE (answer[0] == sampleExtras());
    EXPECT_TRUE (f.run().empty()) << "answered more than once";
}

TEST (Lv2UiLink, KeepsWhatTheUserInterfaceSendsWithoutEchoingIt)
{
    LinkFixture f;
    f.run();
    EXPECT_TRUE (f.run (f.send (sampleExtras())).empty());
    EXPECT_TRUE (f.link.current() == sampleExtras());

    // The last of several in one block wins, and a request after them is answered with it.
    const auto answer = f.run ([&] (LV2_Atom_Forge& forge)
                               {
        f.send (numbered (1)) (forge);
        f.send (numbered (2)) (forge);
        f.request() (forge); });
    ASSERT_EQ (answer.size(), 1u);
    EXPECT_TRUE (answer[0] == numbered (2));
    EXPECT_TRUE (f.link.current() == numbered (2));
}

// A user interface in the host's process hands its extras straight to the instance, so a
// stopped host saves them; once the host plays they are in force, and are not sent back to it.
TEST (Lv2UiLink, TakesExtrasHandedOverDirectlyWithoutEchoingThem)
{
    LinkFixture f;
    f.run();
    f.link.adopt (numbered (3));
    EXPECT_TRUE (f.link.current() == numbered (3)) << "a save before the next run() lacks them";

    EXPECT_TRUE (f.run().empty());
    EXPECT_TRUE (f.link.inForce() == numbered (3));

    // The same extras arriving through the ports afterwards change nothing.
    EXPECT_TRUE (f.run (f.send (numbered (3))).empty());
    EXPECT_TRUE (f.link.current() == numbered (3));
}

TEST (Lv2UiLink, RestoredExtrasReachTheUserInterfaceUnasked)
{
    LinkFixture f;
    f.run();
    f.link.replace (numbered (7));
    const auto sent = f.run();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_TRUE (sent[0] == numbered (7));
}

TEST (Lv2UiLink, AFullNotifyPortDelaysTheAnswerWithoutLosingIt)
{
    LinkFixture f;
    f.run();
    f.link.replace (sampleExtras());

    Sequence tiny (64);
    f.link.connectNotify (tiny.get());
    tiny.prepareForOutput();
    f.link.run();
    // What fits into the small port must not decode as extras; the pending ones go out after the
    // larger port is connected, without a new replace() or request.
    for (const auto* atom : tiny.events())
        EXPECT_FALSE (UiMessages::read (atom, f.urids).has_value());

    f.link.connectNotify (f.notify.get());
    const auto sent = f.run();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_TRUE (sent[0] == sampleExtras());
}

TEST (Lv2UiLink, WithoutAUridMapThePortsStaySilent)
{
    Lv2UiLink link (nullptr);
    Sequence control, notify;
    link.connectControl (control.get());
    link.connectNotify (notify.get());
    notify.prepareForOutput();
    link.run();
    // Even an empty sequence counts its 8-byte body header in this size, so 0 means that no
    // sequence was written.
    EXPECT_EQ (notify.get()->atom.size, 0u);
}

// A save reads the extras while the audio thread takes new ones: it never sees half of one.
TEST (Lv2UiLink, ASaveNeverReadsExtrasHalfWritten)
{
    LinkFixture f;
    std::atomic<bool> done{ false };
    std::thread audio ([&]
                       {
        for (int k = 1; k <= 20000; ++k)
            f.run (f.send (numbered (k)));
        done = true; });

    int reads = 0;
    while (! done.load())
    {
        const auto extras = f.link.current();
        // atoi gives 0 for a name without a leading number, so reads made before the first message
        // are skipped below.
        const int k = std::atoi (extras.presetName.data());
        if (k > 0)
        {
            ASSERT_EQ (extras.editorWidth, 1000 + k % 1000);
            ASSERT_EQ (extras.editorHeight, 2000 + k % 1000);
        }
        ++reads;
    }
    audio.join();
    f.run();
    EXPECT_TRUE (f.link.current() == numbered (20000));
    EXPECT_GT (reads, 0);
}
