/*
 * Replaces any existing value, and on destruction removes the variable instead of restoring what
 * it held before.
 */
#include "NewsTestSupport.h"

#include <cstdlib>

namespace newstest
{
ScopedEnvironmentVariable::ScopedEnvironmentVariable (const char* variableName, const juce::String& value) :
    name (variableName)
{
    ::setenv (name, value.toRawUTF8(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    ::unsetenv (name);
}
} // namespace newstest
