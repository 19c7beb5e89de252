#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace newstest
{
/** Runs the message loop until the condition holds or the time is up; returns the condition. */
bool dispatchUntil (const std::function<bool()>& condition, int timeoutMs);

/** Runs the message loop for the given time. */
void dispatchFor (int milliseconds);

/** Sets an environment variable for the lifetime of the object. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* name, const juce::String& value);
    ~ScopedEnvironmentVariable();

private:
    const char* name;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
};
} // namespace newstest
