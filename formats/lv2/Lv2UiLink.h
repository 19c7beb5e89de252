#pragma once

#include "UiExtras.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <optional>

/** The plug-in instance's end of the two atom ports: it keeps the editor's extras for the user
    interface, takes new ones from it and answers its requests. The audio thread only ever
    tries the lock, so a save running at the same time delays a message by a block at most. */
class Lv2UiLink
{
public:
    /** Without the host's URID map the ports stay silent. */
    explicit Lv2UiLink (const LV2_URID_Map* map);

    void connectControl (const void* data) noexcept
    {
        control = static_cast<const LV2_Atom_Sequence*> (data);
    }
    void connectNotify (void* data) noexcept
    {
        notify = static_cast<LV2_Atom_Sequence*> (data);
    }

    /** Audio thread, once per run(). */
    void run() noexcept;

    /** Audio thread: the extras as run() last took them in. */
    const UiExtras& inForce() const noexcept
    {
        return latest;
    }

    /** Any other thread: the extras as they stand. */
    UiExtras current();

    /** Any other thread: new extras from the instance's side, sent on to the user interface. */
    void replace (const UiExtras& extras);

    /** Any other thread: new extras from a user interface that reaches the instance directly.
        They are in force from the next run() on and, as they come from the user interface, are
        not sent back to it. */
    void adopt (const UiExtras& extras);

private:
    void readControl() noexcept;
    void writeNotify() noexcept;

    std::optional<UiMessageUrids> urids;
    const LV2_Atom_Sequence* control = nullptr;
    LV2_Atom_Sequence* notify = nullptr;
    LV2_Atom_Forge forge{};

    juce::SpinLock lock;
    UiExtras shared;
    std::atomic<bool> replaced{ false };
    std::atomic<bool> adopted{ false };

    // The audio thread's own.
    UiExtras latest;
    bool incoming = false;
    bool answerPending = false;
};
