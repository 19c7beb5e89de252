#pragma once

/** Lets a render that is interrupted clean up after itself. */
namespace Interruption
{
/** From now on SIGINT and SIGTERM only record themselves for the render loop, which then
    removes its temporary file; and a file-size limit fails the write, which does the same,
    instead of killing the tool. */
void catchSignals();

/** The signal that asked the render to stop, or 0. */
int requestedBy();
} // namespace Interruption
