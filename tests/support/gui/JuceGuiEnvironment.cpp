#include "XvfbAtoms.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Widgets need the message manager and a desktop; the run happens under Xvfb.
class JuceGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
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

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceGuiEnvironment);
} // namespace
