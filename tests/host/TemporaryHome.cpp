#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/** Points HOME and the XDG folders at a fresh temporary folder for the whole run, so that
    neither the plug-in nor the tools it is run through can touch the user's own files. */
class TemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE (home.createDirectory());
        const auto path = home.getFullPathName();
        setenv ("HOME", path.toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", (path + "/.config").toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", (path + "/.local/share").toRawUTF8(), 1);
        setenv ("XDG_CACHE_HOME", (path + "/.cache").toRawUTF8(), 1);
    }

    void TearDown() override
    {
        home.deleteRecursively();
    }

private:
    const juce::File home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vortiq-host-tests-" + juce::Uuid().toString());
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new TemporaryHome());
} // namespace
