#include "TerminationSignal.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace TerminationSignal
{
namespace
{
// The handler may only do what is safe in a signal: it wakes the message loop through a pipe.
int wakeUpPipe[2] = { -1, -1 };

extern "C" void wakeMessageLoop (int)
{
    const auto savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (wakeUpPipe[1], &byte, 1);
    errno = savedErrno;
}
} // namespace

void quitGracefully()
{
    if (wakeUpPipe[0] >= 0 || ::pipe2 (wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    juce::LinuxEventLoop::registerFdCallback (wakeUpPipe[0], [] (int fd)
                                              {
        char drained[16];
        while (::read (fd, drained, sizeof (drained)) > 0)
        {
        }

        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit(); });

    struct sigaction action = {};
    action.sa_handler = wakeMessageLoop;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (SIGTERM, &action, nullptr);
}
} // namespace TerminationSignal
