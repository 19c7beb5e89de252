#pragma once

namespace widgettest
{
/** Kept open for the whole run, so the server keeps the atoms; a second call does nothing.
    False when the display could not be opened. */
bool createWindowManagerAtoms();
void releaseWindowManagerAtoms();
} // namespace widgettest
