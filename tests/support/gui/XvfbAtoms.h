#pragma once

namespace widgettest
{
/** Kept open for the whole run, so the server keeps the atoms. */
void createWindowManagerAtoms();
void releaseWindowManagerAtoms();
} // namespace widgettest
