#include "XvfbAtoms.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>

namespace
{
// The bell and its menu need the message manager and a desktop (the run happens under Xvfb);
// the feed's timers need the message loop. A client that hangs up early must not kill the
// test server with SIGPIPE, as hosts ignore it too.
class NewsTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::signal (SIGPIPE, SIG_IGN);
        widgettest::createWindowManagerAtoms();
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        gui.reset();
        widgettest::releaseWindowManagerAtoms();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new NewsTestEnvironment);
} // namespace
