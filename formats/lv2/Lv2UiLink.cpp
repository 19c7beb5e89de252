/*
 * Carries the editor's extras between other threads and the atom ports in two copies: shared,
 * guarded by the lock, and latest, the audio thread's own. replace() and adopt() fill shared and
 * raise a flag. run() then copies shared to latest, reads the control port, copies what arrived
 * back to shared and writes the notify port last, so a request can be answered in the same block.
 */
#include "Lv2UiLink.h"

#include "Lv2Atoms.h"

Lv2UiLink::Lv2UiLink (const LV2_URID_Map* map)
{
    if (map == nullptr)
        return;

    urids.emplace (*map);
    lv2_atom_forge_init (&forge, const_cast<LV2_URID_Map*> (map));
}

UiExtras Lv2UiLink::current()
{
    const juce::SpinLock::ScopedLockType hold (lock);
    return shared;
}

void Lv2UiLink::replace (const UiExtras& extras)
{
    const juce::SpinLock::ScopedLockType hold (lock);
    shared = extras;
    replaced = true;
}

void Lv2UiLink::adopt (const UiExtras& extras)
{
    const juce::SpinLock::ScopedLockType hold (lock);
    shared = extras;
    adopted = true;
}

void Lv2UiLink::run() noexcept
{
    // Without news the lock is not touched; after a failed try the flags stay set for the next
    // block.
    if (replaced.load() || adopted.load())
    {
        const juce::SpinLock::ScopedTryLockType hold (lock);
        if (hold.isLocked())
        {
            latest = shared;
            // Writers set the flags under the lock, so neither can change meanwhile.
            answerPending = answerPending || replaced.load();
            replaced = false;
            adopted = false;
        }
    }

    readControl();

    if (incoming)
    {
        const juce::SpinLock::ScopedTryLockType hold (lock);
        if (hold.isLocked())
        {
            shared = latest;
            incoming = false;
        }
    }

    writeNotify();
}

void Lv2UiLink::readControl() noexcept
{
    if (! urids.has_value() || control == nullptr || control->atom.type != urids->atomSequence)
        return;

    Lv2Atoms::forEachEvent (*control, [this] (const LV2_Atom_Event& event)
                            {
        if (UiMessages::isRequest (&event.body, *urids))
            answerPending = true;
        else if (const auto extras = UiMessages::read (&event.body, *urids))
        {
            // Of several extras in one block, the last wins.
            latest = *extras;
            incoming = true;
        } });
}

void Lv2UiLink::writeNotify() noexcept
{
    if (notify == nullptr)
        return;

    // The host passes the buffer's capacity in the atom's size.
    const auto capacity = notify->atom.size;
    if (! urids.has_value() || capacity < sizeof (LV2_Atom_Sequence))
    {
        notify->atom.size = 0;
        return;
    }

    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (notify), capacity);
    LV2_Atom_Forge_Frame frame;
    // Written even with no answer due, as the size field would otherwise still hold the capacity.
    lv2_atom_forge_sequence_head (&forge, &frame, 0);

    // Cleared only after a complete write, so an answer without room is tried again next block.
    if (answerPending && lv2_atom_forge_frame_time (&forge, 0) != 0 && UiMessages::write (forge, *urids, latest))
        answerPending = false;

    lv2_atom_forge_pop (&forge, &frame);
}
