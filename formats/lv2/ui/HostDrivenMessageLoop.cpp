// The framework's own X connection, to flush it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "HostDrivenMessageLoop.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

HostDrivenMessageLoop::HostDrivenMessageLoop()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

void HostDrivenMessageLoop::dispatchPending()
{
    // A host may call from another thread than the one that opened the first window.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }

    // Paints and window changes wait in Xlib's buffer until the connection is next read, which
    // only an incoming event does; a host that resizes the window and then merely idles would
    // otherwise not see them.
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* display = windowSystem->getDisplay())
            juce::X11Symbols::getInstance()->xFlush (display);
}
