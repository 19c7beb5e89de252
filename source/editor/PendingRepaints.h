#pragma once

/** JUCE 7 on Windows holds back every repaint until the display's next vertical blank, which
    it learns of from DXGI. Where DXGI cannot tell (Wine 8, the usual way of running Windows
    plug-ins on Linux, has no vertical blank; nor has a session without a display adapter),
    nothing is painted again after a window first shows: the power LED never lights, menus
    stay blank. The editor's timer flushes what is held back; elsewhere this does nothing. */
namespace PendingRepaints
{
void flush();
} // namespace PendingRepaints
