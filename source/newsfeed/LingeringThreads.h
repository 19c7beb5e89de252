#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Keeps threads that were told to stop but have not ended yet, so that destroying their
    owner never waits for a slow server. Ended threads are freed at the next hand-over; the
    rest are waited for when the plug-in's code is unloaded, while it is still there to run. */
namespace LingeringThreads
{
void adopt (std::unique_ptr<juce::Thread> thread);
} // namespace LingeringThreads
