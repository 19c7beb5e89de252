// Holds the window-manager atoms on a bare Xvfb for other programs, such as the standalone
// app under test: the atoms live as long as this process keeps its connection open.

#include "XvfbAtoms.h"

#include <unistd.h>

int main()
{
    // A busy machine's X server may refuse the first connection for a moment.
    while (! widgettest::createWindowManagerAtoms())
        usleep (100000);

    for (;;)
        pause();
}
