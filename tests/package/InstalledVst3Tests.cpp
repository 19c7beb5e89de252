// Run by check-package.sh against the installed package, never the build: VORTIQ_VST3_BUNDLE
// names the installed bundle and VORTIQ_ROOT the root folder the package filled (unset after a
// real install, where the plug-in reads the system's own).

#include "EnvironmentVariables.h"
#include "HostedVst3.h"

#include <gtest/gtest.h>

TEST (InstalledVst3, StartsWithTheInstalledInitPreset)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("VORTIQ_VST3_BUNDLE", {}).isNotEmpty())
        << "check-package.sh names the installed bundle";

    EXPECT_EQ (host_support::presetNameOfANewInstance(), "00 - INIT")
        << "no factory INIT preset under the root folder "
        << juce::SystemStats::getEnvironmentVariable ("VORTIQ_ROOT", "(the system's shared documents folder)");

    // The same binary over an empty root starts unnamed, so the name above came from the files.
    const auto emptyRoot = juce::File::createTempFile ("vortiq-empty-root");
    ASSERT_TRUE (emptyRoot.createDirectory());
    const auto previous = juce::SystemStats::getEnvironmentVariable ("VORTIQ_ROOT", {});
    testing_support::setEnvironmentVariable ("VORTIQ_ROOT", emptyRoot.getFullPathName().toRawUTF8());

    EXPECT_EQ (host_support::presetNameOfANewInstance(), "");

    if (previous.isEmpty())
        testing_support::clearEnvironmentVariable ("VORTIQ_ROOT");
    else
        testing_support::setEnvironmentVariable ("VORTIQ_ROOT", previous.toRawUTF8());
    emptyRoot.deleteRecursively();
}
