#pragma once

/** A desktop logout, a service manager or `kill` ends the app with SIGTERM; from now on the app
    then leaves the way its close button does, saving its settings, as Ctrl+C already does. */
namespace TerminationSignal
{
void quitGracefully();
} // namespace TerminationSignal
