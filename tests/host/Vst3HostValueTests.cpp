/*
 * Checks that values a host sets between prepareToPlay and the first block stay in force. A hosted
 * plug-in and a processor built into the test go through the same calls, get the same values and
 * process the same signal. The values are then read both from the plug-in's state and from the
 * host's parameters, and the two outputs are compared. The order prepare, set values, process is
 * the subject of the test and must be kept.
 */
#include "HostedVst3.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

using namespace host_support;
using testing_support::maxAbsDifference;

namespace
{
// Each value differs from the plug-in's default, so a parameter that falls back to its default is
// noticed.
constexpr ParameterValues hostValues{1.0f, 0.0f, 0.8f, 1.0f, 1.0f, 0.25f, 0.75f, 0.4f};

struct PrepareCase
{
    const char* name;
    double firstRate, secondRate;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<< (std::ostream& os, const PrepareCase& c)
{
    return os << c.name;
}

class Vst3HostValues : public ::testing::TestWithParam<PrepareCase>
{
};

/** A host activates the plug-in and then applies its values (a project's automation, a
    user's knob) before the first block. Those values must hold: the plug-in's own
    re-application inside prepareToPlay reaches the host later, through the wrapper, and
    must not carry the pre-prepare values back over the host's. */
TEST_P (Vst3HostValues, SetRightAfterPrepareSurviveTheFirstBlocks)
{
    const auto& c = GetParam();
    constexpr int blockSize = 256;

    auto plugin = loadVst3 (c.firstRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (c.firstRate, blockSize);

    VortiqAudioProcessor reference;
    setMainLayout (reference, 2);
    reference.setRateAndBufferSizeDetails (c.firstRate, blockSize);
    reference.prepareToPlay (c.firstRate, blockSize);

    // In the case with two rates the plug-in first runs at the old rate with its default values,
    // so there are earlier values that the second prepare could bring back.
    if (c.secondRate != c.firstRate)
    {
        processSilentBlock (*plugin, blockSize);
        processSilentBlock (reference, blockSize);
        plugin->prepareToPlay (c.secondRate, blockSize);
        // The reference gets the reset and release by hand, matching the deactivation that the
        // wrapper performs on a second prepare.
        reference.reset();
        reference.releaseResources();
        reference.setRateAndBufferSizeDetails (c.secondRate, blockSize);
        reference.prepareToPlay (c.secondRate, blockSize);
    }

    setParameters (*plugin, hostValues);
    setParameters (reference, hostValues);

    const auto input = makeTestSignal (2, blockSize * 16, c.secondRate);
    auto hosted = input, expected = input;
    processInBlocks (*plugin, hosted, blockSize);
    processInBlocks (reference, expected, blockSize);

    // One list is what the plug-in itself holds and the other what the host displays. They can
    // disagree, so both are compared with the values set.
    const auto held = valuesInPluginState (*plugin);
    const auto shown = pluginParameters (*plugin);
    for (size_t i = 0; i < hostValues.size(); ++i)
    {
        EXPECT_FLOAT_EQ (held[i], hostValues[i]) << "the plug-in holds another value than the host set, for " << shown[static_cast<int> (i)]->getName (128);
        EXPECT_FLOAT_EQ (shown[static_cast<int> (i)]->getValue(), hostValues[i]) << shown[static_cast<int> (i)]->getName (128);
    }

    EXPECT_LE (maxAbsDifference (hosted, expected), 1e-6f) << "the hosted plug-in does not sound like the values the host set";
}

const PrepareCase prepareCases[] = {
    {"FirstPrepare", 48000.0, 48000.0},
    {"PrepareAtNewRate", 44100.0, 96000.0},
};

INSTANTIATE_TEST_SUITE_P (Host, Vst3HostValues, ::testing::ValuesIn (prepareCases), NamedCase{});
} // namespace
