#include "PendingRepaints.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace PendingRepaints
{
void flush()
{
#if JUCE_WINDOWS
    // The plug-in's own windows only: its copy of JUCE knows no other. A window with nothing
    // held back costs a look at its message queue.
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            peer->performAnyPendingRepaintsNow();
#endif
}
} // namespace PendingRepaints
