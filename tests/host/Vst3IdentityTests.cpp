/*
 * Checks what a host learns about the bundle apart from its sound: class information, parameters
 * and their texts, bus layouts and program names. The first test works on the factory's
 * descriptions; the others load the plug-in through JUCE's VST3 hosting and query the instance.
 * Tests on the Vst3HostParameters fixture address parameters by index 0 to 7, so they depend on
 * the parameter order that one of them verifies. The program test goes below JUCE to the VST3
 * interfaces and compares its count with a processor compiled into the test.
 */
#include "HostedVst3.h"

#include <gtest/gtest.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wzero-as-null-pointer-constant", "-Wshadow", "-Wsign-conversion", "-Wpedantic", "-Wextra", "-Wnon-virtual-dtor")
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

using namespace host_support;

namespace
{
/** What a host shows before it loads anything: the factory's class information. */
TEST (Vst3Identity, FactoryPublishesOneEffectWithTheProductIdentity)
{
    const auto types = describeBundle();
    // Fatal on purpose, because types[0] is dereferenced next and an empty array would yield null
    // there.
    ASSERT_EQ (types.size(), 1) << vst3Bundle().getFullPathName();

    const auto& d = *types[0];
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_EQ (d.name, "Vortiq");
    EXPECT_EQ (d.manufacturerName, "Halvane");
    EXPECT_EQ (d.version, "1.0");
    EXPECT_TRUE (d.category.contains ("Fx")) << d.category;
    EXPECT_TRUE (d.category.contains ("Modulation")) << d.category;
    EXPECT_FALSE (d.category.contains ("Instrument")) << d.category;
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST (Vst3Identity, LoadedInstanceIsAnAudioEffectWithoutMidi)
{
    auto plugin = loadPreparedVst3 (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Vortiq");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_FALSE (plugin->isMidiEffect());
    EXPECT_EQ (plugin->getBusCount (true), 1);
    EXPECT_EQ (plugin->getBusCount (false), 1);
    // A tail of zero tells the host that nothing more will sound once the input has ended.
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
}

/** A loaded, prepared instance and the eight parameters the host sees. */
class Vst3HostParameters : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so a value changed in one test cannot reach
    // another. If an assertion fails here, the test body is not run, which is why the bodies index
    // the array without checking.
    void SetUp() override
    {
        plugin = loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        parameters = pluginParameters (*plugin);
        ASSERT_EQ (parameters.size(), 8);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    // Borrowed pointers: the objects belong to the plug-in and live only as long as it does.
    juce::Array<juce::AudioProcessorParameter*> parameters;
};

TEST_F (Vst3HostParameters, EightParametersInOrderWithTheirDefaultTextsAfterPrepare)
{

    const struct
    {
        const char* name;
        float defaultValue;
        // Power is shown as a plain number with a trailing space, not as On or Off like the three
        // switches, and the space is part of the expected text.
        const char* text;
    } expected[] = { { "HQ", 0.0f, "Off" },
                     { "Power", 1.0f, "1.0 " },
                     { "Speed", 0.5f, "50% (1.20 Hz)" },
                     { "Sync", 0.0f, "Off" },
                     { "Vintage", 0.0f, "Off" },
                     { "Input Gain", 0.5f, "0.0 dB" },
                     { "Output Gain", 0.5f, "0.0 dB" },
                     { "Mix", 1.0f, "100.0 %" } };

    // The wrapper appends its own host-bypass switch and the program change; the plug-in's
    // Power must not be taken for the bypass.
    ASSERT_EQ (plugin->getParameters().size(), 10);
    // The two extras follow directly after the plug-in's own eight, at indices 8 and 9.
    EXPECT_EQ (plugin->getBypassParameter(), plugin->getParameters()[8]);
    EXPECT_TRUE (isProgramChange (*plugin->getParameters()[9]));

    for (int i = 0; i < 8; ++i)
    {
        const auto& e = expected[i];
        auto* p = parameters[i];
        SCOPED_TRACE (e.name);
        EXPECT_EQ (p->getName (128), e.name);
        // The units are already in the texts, so a label would make a host that appends it show
        // them twice.
        EXPECT_EQ (p->getLabel(), juce::String());
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FLOAT_EQ (p->getDefaultValue(), e.defaultValue);
        // The current value is compared as well as the default, so a load or prepare that moved a
        // parameter would show up here.
        EXPECT_FLOAT_EQ (p->getValue(), e.defaultValue);
        EXPECT_EQ (p->getCurrentValueAsText(), e.text);
    }
}

TEST_F (Vst3HostParameters, ValueTextsAsTheHostShowsThem)
{

    const struct
    {
        int index;
        float value;
        // Gains run linearly over 48 dB: 0.25 gives -24 + 0.25 * 48 = -12 dB. The switches read On
        // at 0.01 and 0.3 too, so their texts do not wait for the halfway point.
        const char* text;
    } cases[] = { { 0, 1.0f, "On" },
                  { 0, 0.01f, "On" },
                  { 1, 0.0f, "0.0 " },
                  { 3, 0.3f, "On" },
                  { 4, 1.0f, "On" },
                  { 5, 0.0f, "-24.0 dB" },
                  { 5, 0.25f, "-12.0 dB" },
                  { 6, 1.0f, "24.0 dB" },
                  { 7, 0.0f, "0.0 %" },
                  { 7, 0.375f, "37.5 %" },
                  // The rate of the value asked about, not the current one (50%, 1.20 Hz).
                  { 2, 0.5f, "50% (1.20 Hz)" },
                  { 2, 1.0f, "100% (10.10 Hz)" },
                  { 2, 0.8f, "80% (4.35 Hz)" },
                  { 2, 0.25f, "25% (0.39 Hz)" } };

    for (const auto& c : cases)
        EXPECT_EQ (parameters[c.index]->getText (c.value, 128), c.text) << parameters[c.index]->getName (128) << " at " << c.value;
}

TEST_F (Vst3HostParameters, SpeedTextsNameTheDivisionOfTheValueWhileSynced)
{
    parameters[3]->setValueNotifyingHost (1.0f);
    // The switch to sync does not have to show in the texts at once, so the message loop runs
    // until 0.5 reads as a division and no longer as "50% (1.20 Hz)". Without the wait, the cases
    // below could still see rates.
    ASSERT_TRUE (dispatchMessagesUntil ([this]
                                        { return parameters[2]->getText (0.5f, 128) == "1/1t"; }))
        << parameters[2]->getText (0.5f, 128);

    const struct
    {
        float value;
        // The divisions fit 26 equal steps, rounded down: 0.62 * 26 = 16.1 is step 16, the quarter
        // note, and 0.999 * 26 = 25.97 is still step 25. Only 1.0 reaches the last entry.
        const char* text;
    } cases[] = { { 0.0f, "32x" }, { 0.1f, "8x" }, { 0.62f, "1/4" }, { 0.999f, "1/32" }, { 1.0f, "1/32t" } };

    for (const auto& c : cases)
        EXPECT_EQ (parameters[2]->getText (c.value, 128), c.text) << c.value;
}

TEST_F (Vst3HostParameters, TextParsingThroughTheHost)
{

    const struct
    {
        int index;
        const char* text;
        // Only the leading number counts, read in the parameter's natural unit and clamped to its
        // range. "-6 dB" gives (-6 + 24) / 48 = 0.375 and "30" stops at 1. "1/4" is read as 1
        // percent, hence 0.01, so a division name does not lead back to its value.
        float value;
    } cases[] = { { 0, "1", 1.0f },
                  { 0, "On", 0.0f }, // no leading number
                  { 2, "50% (1.20 Hz)", 0.5f },
                  { 2, "1/4", 0.01f },
                  { 5, "-6 dB", 0.375f },
                  { 5, "30", 1.0f },
                  { 6, "-30", 0.0f },
                  { 7, "37.5 %", 0.375f },
                  { 1, "0.0 ", 0.0f } };

    for (const auto& c : cases)
        EXPECT_NEAR (parameters[c.index]->getValueForText (c.text), c.value, 1e-6f) << parameters[c.index]->getName (128) << " from \"" << c.text << "\"";
}

TEST_F (Vst3HostParameters, NumericTextsRoundTripThroughTheHost)
{

    // The texts carry one decimal of the natural value, so a round trip lands within that step.
    const struct
    {
        int index;
        // Half of the last digit shown, in normalised terms: 0.05 dB of 48 dB for the gains, 0.05
        // % for Mix and half a percent for Speed, whose text has whole percents. An input gain of
        // 0.77 is 12.96 dB, shown as 13.0 and read back as 0.7708. The switches are left out
        // because "On" parses to 0.
        float tolerance;
    } numeric[] = { { 1, 0.05f }, { 2, 0.005f }, { 5, 0.05f / 48.0f }, { 6, 0.05f / 48.0f }, { 7, 0.0005f } };

    for (const auto& n : numeric)
        for (const float v : { 0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f })
        {
            auto* p = parameters[n.index];
            const auto text = p->getText (v, 128);
            EXPECT_NEAR (p->getValueForText (text), v, n.tolerance) << p->getName (128) << " \"" << text << "\"";
        }
}

struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet in, out;
    bool accepted;
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of the raw bytes.
std::ostream& operator<< (std::ostream& os, const LayoutCase& c)
{
    return os << c.name;
}

class Vst3Layouts : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P (Vst3Layouts, OnlyMatchingMonoOrStereoIsAccepted)
{
    auto types = describeBundle();
    ASSERT_FALSE (types.isEmpty());
    juce::VST3PluginFormat format;
    juce::String error;
    // Created directly and left unprepared, unlike in the other tests, because a host settles the
    // bus layout before it prepares the plug-in.
    auto plugin = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (GetParam().in);
    layout.outputBuses.add (GetParam().out);

    EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), GetParam().accepted);
    // The check above only asks; this call applies the layout, and both must give the same answer.
    EXPECT_EQ (plugin->setBusesLayout (layout), GetParam().accepted);

    if (GetParam().accepted)
        EXPECT_EQ (plugin->getBusesLayout(), layout);
    else
        EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2) << "a refused layout leaves the previous one";
}

const LayoutCase layoutCases[] = {
    { "MonoToMono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true },
    { "StereoToStereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
    { "MonoToStereo", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
    { "StereoToMono", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
};

INSTANTIATE_TEST_SUITE_P (Host, Vst3Layouts, ::testing::ValuesIn (layoutCases), NamedCase{});

/** Hosts list programs through the component's unit information, not through JUCE's
    program calls; every program there must carry a name. */
TEST (Vst3Identity, EveryProgramInTheHostVisibleListHasAName)
{
    auto plugin = loadPreparedVst3 (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    // getExtensions calls back the visit method that fits the plug-in's format, so the pointer
    // stays null unless the instance is a VST3 one.
    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            component = client.getIComponentPtr();
        }

        // No reference is added, so this is usable only while the plug-in is alive.
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;
    plugin->getExtensions (finder);
    ASSERT_NE (finder.component, nullptr);

    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;
    // A successful query adds a reference, which the release after the loops gives back.
    ASSERT_EQ (finder.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo)), Steinberg::kResultOk);
    ASSERT_NE (unitInfo, nullptr);

    int programsSeen = 0;
    for (Steinberg::int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info{};
        ASSERT_EQ (unitInfo->getProgramListInfo (list, info), Steinberg::kResultTrue);

        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            // Zeroed first, so a call that writes nothing leaves an empty name and fails the check
            // below.
            Steinberg::Vst::String128 name{};
            EXPECT_EQ (unitInfo->getProgramName (info.id, program, name), Steinberg::kResultTrue);
            EXPECT_FALSE (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))).isEmpty())
                << "program " << program << " of list " << list;
            ++programsSeen;
        }
    }
    unitInfo->release();

    // The loops would pass without checking anything if no list were published, so the total over
    // all lists must equal the processor's own program count.
    EXPECT_EQ (programsSeen, VortiqAudioProcessor().getNumPrograms());
}
} // namespace
