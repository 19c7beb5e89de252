#include "LingeringThreads.h"

#include <vector>

namespace LingeringThreads
{
namespace
{
struct Keeper
{
    ~Keeper()
    {
        for (auto& thread : threads)
            thread->stopThread (-1);
    }

    juce::CriticalSection lock;
    std::vector<std::unique_ptr<juce::Thread>> threads;
};

Keeper& keeper()
{
    static Keeper instance;
    return instance;
}
} // namespace

void adopt (std::unique_ptr<juce::Thread> thread)
{
    auto& k = keeper();
    const juce::ScopedLock sl (k.lock);

    k.threads.erase (std::remove_if (k.threads.begin(), k.threads.end(), [] (const auto& t)
                                     { return ! t->isThreadRunning(); }),
                     k.threads.end());
    k.threads.push_back (std::move (thread));
}
} // namespace LingeringThreads
