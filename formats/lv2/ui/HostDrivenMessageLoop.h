#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE's message loop, run from the host's user-interface thread: LV2 hosts own the thread
    and call the user interface's idle function, so the loop runs one batch per call instead
    of on a thread of its own. Shared by every open user interface of the process. */
class HostDrivenMessageLoop
{
public:
    HostDrivenMessageLoop();

    /** Handles every message and window event that is waiting, then returns. */
    void dispatchPending();

private:
    juce::ScopedJuceInitialiser_GUI initialiser;
};
