#pragma once

#include <cstdlib>

/** Setting and clearing the process's environment, the one thing about it that POSIX and
    Windows' C runtime spell differently. On Windows the runtime passes the change on to the
    process's own environment block, where the plug-in's DLL reads it. */
namespace testing_support
{
inline void setEnvironmentVariable (const char* name, const char* value)
{
#ifdef _WIN32
    ::_putenv_s (name, value);
#else
    ::setenv (name, value, 1);
#endif
}

inline void clearEnvironmentVariable (const char* name)
{
#ifdef _WIN32
    ::_putenv_s (name, "");
#else
    ::unsetenv (name);
#endif
}
} // namespace testing_support
