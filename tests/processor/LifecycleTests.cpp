/*
 * Checks what a host meets in the processor besides its sound: identity, bus layouts, what
 * preparing does to the parameters and the engine, the host's bypass, and the news feed's start.
 * Parameter values travel as plain vectors in the order of the processor's parameter list, so a
 * whole set is written by setAll and compared in one step through valuesOf. Tests about the first
 * prepare construct a bare processor and prepare it themselves, because makePreparedProcessor has
 * that step behind it already.
 */
#include "ProcessorFixture.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstdlib>

using testing_support::makePreparedProcessor;

namespace
{
std::vector<float> valuesOf (const VortiqAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}

// Normalised values in parameter-list order: HQ, Power, Speed, Sync, Vintage, input gain, output
// gain, Mix.
const std::vector<float> defaults{ 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f };
// Differs from the defaults at every place, so a value wrongly reset or wrongly kept shows up
// whichever parameter it belongs to.
const std::vector<float> custom{ 1.0f, 0.0f, 0.8f, 1.0f, 1.0f, 0.25f, 0.75f, 0.4f };

// The vector is indexed by parameter index without a range check, so it needs a value for every
// parameter the processor lists.
void setAll (VortiqAudioProcessor& processor, const std::vector<float>& values)
{
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (values[static_cast<size_t> (p->getParameterIndex())]);
}
} // namespace

TEST (Lifecycle, Identity)
{
    VortiqAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vortiq");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
}

TEST (Lifecycle, BusLayouts)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // Mono and stereo pass when both sides match. A change of channel count, a disabled input and
    // matching layouts of more than two channels are refused.
    const struct
    {
        juce::AudioChannelSet in, out;
        bool accepted;
    } cases[] = { { mono, mono, true }, { stereo, stereo, true }, { mono, stereo, false }, { stereo, mono, false }, { juce::AudioChannelSet::disabled(), stereo, false }, { juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false }, { juce::AudioChannelSet::createLCR(), juce::AudioChannelSet::createLCR(), false } };

    VortiqAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted) << c.in.getDescription() << " -> " << c.out.getDescription();
    }
    EXPECT_FALSE (processor.canAddBus (true));
    EXPECT_FALSE (processor.canRemoveBus (false));
}

TEST (Lifecycle, FirstPrepareRestoresDefaultsUnlessAStateWasRestored)
{
    VortiqAudioProcessor plain;
    // Set through the parameters alone, with no state restored, so the first prepare is expected
    // to discard these values.
    setAll (plain, custom);
    plain.prepareToPlay (48000.0, 512);
    EXPECT_EQ (valuesOf (plain), defaults);

    VortiqAudioProcessor source;
    setAll (source, custom);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    VortiqAudioProcessor restored;
    restored.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    restored.prepareToPlay (48000.0, 512);
    EXPECT_EQ (valuesOf (restored), custom);
    // HQ came back on before the first prepare, so the engine runs at twice the host rate.
    EXPECT_TRUE (restored.hqActive);
    EXPECT_EQ (restored.channels[0].lfoSampleRate, 96000.0);
}

TEST (Lifecycle, LaterPreparesKeepEveryValue)
{
    auto processor = makePreparedProcessor (44100.0);
    setAll (*processor, custom);

    // The first pass repeats the rate already prepared; the next two change it and change it back.
    for (const double rate : { 44100.0, 96000.0, 44100.0 })
    {
        processor->prepareToPlay (rate, 256);
        EXPECT_EQ (valuesOf (*processor), custom) << rate;
    }
}

TEST (Lifecycle, EngineSetUpPerRate)
{
    // The dry delay holds 10 ms at the engine's rate, which HQ doubles: 44100 * 2 * 0.01 = 882
    // samples.
    const struct
    {
        double rate;
        float hq;
        int drySize;
    } cases[] = { { 44100.0, 0.0f, 441 }, { 44100.0, 1.0f, 882 }, { 48000.0, 0.0f, 480 }, { 96000.0, 1.0f, 1920 } };

    for (const auto& c : cases)
    {
        auto processor = makePreparedProcessor (c.rate);
        // HQ changes after the prepare, so one silent block is played before the sizes are read.
        processor->hqParam->setValueNotifyingHost (c.hq);
        juce::AudioBuffer<float> buffer (2, 32);
        buffer.clear();
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);

        EXPECT_EQ (processor->dryDelayLeft.size, c.drySize) << c.rate;
        EXPECT_EQ (processor->dryDelayRight.size, c.drySize) << c.rate;
        for (const auto& channel : processor->channels)
        {
            EXPECT_EQ (channel.feedbackStage, 1);
            EXPECT_EQ (channel.activeStageCount, 4);
        }
    }
}

TEST (Lifecycle, HostBypassPassesTheInputUntouched)
{
    auto processor = makePreparedProcessor();
    juce::AudioBuffer<float> buffer (2, 256);
    testing_support::fillNoise (buffer, 4);
    juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;

    processor->processBlockBypassed (buffer, midi);

    // The comparison is exact: a delay, a gain or rounding in the bypassed path would fail it.
    EXPECT_EQ (testing_support::maxAbsDifference (buffer, input), 0.0f);
    // The host's bypass is separate from the Power control, which must stay on.
    EXPECT_EQ (processor->powerParam->getValue(), 1.0f);
}

TEST (Lifecycle, WithoutAMessageLoopTheNewsFeedStaysOff)
{
    // As in the LV2 shell: no message manager, so a configured feed must not start a timer.
    ASSERT_EQ (juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    ::setenv ("VORTIQ_NEWSFEED_URL", "https://news.example/api", 1);
    // The variable exists only while the processor is constructed, so later tests in this process
    // do not inherit it.
    VortiqAudioProcessor processor;
    ::unsetenv ("VORTIQ_NEWSFEED_URL");

    EXPECT_FALSE (processor.newsFeed.newsEnabled);
    EXPECT_FALSE (processor.newsFeed.isTimerRunning());
}
