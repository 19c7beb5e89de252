#include "Interruption.h"

#include <csignal>

namespace Interruption
{
namespace
{
volatile std::sig_atomic_t received = 0;

extern "C" void record (int signalNumber)
{
    received = signalNumber;
}
} // namespace

void catchSignals()
{
    struct sigaction action = {};
    action.sa_handler = record;
    sigemptyset (&action.sa_mask);
    // Writes in progress finish; the loop looks at the flag after each block.
    action.sa_flags = SA_RESTART;
    sigaction (SIGINT, &action, nullptr);
    sigaction (SIGTERM, &action, nullptr);
    std::signal (SIGXFSZ, SIG_IGN);
}

int requestedBy()
{
    return received;
}
} // namespace Interruption
