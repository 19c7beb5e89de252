#include "XvfbAtoms.h"

#include <X11/Xlib.h>
#include <initializer_list>

namespace widgettest
{
namespace
{
Display* display = nullptr;
}

// A bare Xvfb has no window manager, so the atoms one would create do not exist yet; JUCE
// only looks them up and would send None in its window properties.
bool createWindowManagerAtoms()
{
    if (display != nullptr)
        return true;

    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XFlush (display);
    return true;
}

void releaseWindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (display);

    display = nullptr;
}
} // namespace widgettest
