#pragma once

namespace widgettest
{
/** Kept open for the whole run, so the server keeps the atoms; a second call does nothing. */
void createWindowManagerAtoms();
void releaseWindowManagerAtoms();
} // namespace widgettest
