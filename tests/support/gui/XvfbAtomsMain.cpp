// Holds the window-manager atoms on a bare Xvfb for other programs, such as the standalone
// app under test: the atoms live as long as this process keeps its connection open.

#include "XvfbAtoms.h"

#include <unistd.h>

int main()
{
    widgettest::createWindowManagerAtoms();

    for (;;)
        pause();
}
