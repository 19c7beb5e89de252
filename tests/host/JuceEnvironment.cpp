#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <csignal>

namespace
{
/** Makes the gtest main thread JUCE's message thread, which VST3 set-up and state calls
    must run on; the hosted plug-in's own message thread posts back to this one. */
class JuceMessageThread : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // As hosts do: JUCE wakes its message queue through a socket, and a wake-up posted by
        // the plug-in's thread while the queue shuts down must not kill the process.
#ifdef SIGPIPE
        std::signal (SIGPIPE, SIG_IGN);
#endif
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        initialiser.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceMessageThread());
} // namespace
