#include "MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own Linux dispatch step; without modal loops it is the only way to run the loop here.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace guitest
{
void pumpMessages (int milliseconds)
{
    pumpUntil ([]
               { return false; },
               milliseconds);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return condition();

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}
} // namespace guitest
