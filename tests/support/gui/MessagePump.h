#pragma once

#include <functional>

namespace guitest
{
/** Runs JUCE's real message loop on this thread for the given time: timers fire, asynchronous
    notifications and posted messages are delivered. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or the time is up; returns the condition. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 2000);
} // namespace guitest
