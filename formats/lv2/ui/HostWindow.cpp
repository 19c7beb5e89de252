#include "HostWindow.h"

#include <X11/Xlib.h>

HostWindow::HostWindow (void* parentWindow) :
    window (reinterpret_cast<unsigned long> (parentWindow))
{
    // A connection of its own: the framework's is private to it.
    display = XOpenDisplay (nullptr);
}

HostWindow::~HostWindow()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}

std::optional<juce::Point<int>> HostWindow::size() const
{
    if (display == nullptr || window == 0)
        return {};

    // A host may destroy its window before the user interface; the lookup must not end the
    // host through Xlib's default error handler.
    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*)
                                                   { return 0; });
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    const auto found = XGetGeometry (static_cast<Display*> (display), window, &root, &x, &y, &width, &height, &border, &depth);
    XSync (static_cast<Display*> (display), False);
    XSetErrorHandler (previousHandler);

    if (found == 0 || width == 0 || height == 0)
        return {};

    return juce::Point<int> (static_cast<int> (width), static_cast<int> (height));
}
