/*
 * Checks the eight parameters as a host and a user meet them: their identity, their texts in both
 * directions and the side effects of setting them. Tests of texts and notifications act on the
 * parameters directly. Where engine state matters, a value is set first and one silent block is
 * run, so that the engine has taken it over before its fields are read.
 */
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <limits>

using testing_support::makePreparedProcessor;

namespace
{
// The content of the block is irrelevant; the call is made for the parameter update that comes
// with it.
void runOneBlock (VortiqAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// Counts value notifications and leaves gestures out, so the number is that of the changes
// announced.
struct CountingListener : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override
    {
        ++changes;
    }
    void parameterGestureChanged (int, bool) override
    {
    }
    int changes = 0;
};
} // namespace

TEST (Parameters, IdentityInIndexOrder)
{
    VortiqAudioProcessor processor;
    // Pairs of ID and name. The ID BYP belongs to Power, where 1 is processing and 0 is bypassed.
    const char* expected[][2] = { { "HQ", "HQ" }, { "BYP", "Power" }, { "SPEED", "Speed" }, { "SYNC", "Sync" }, { "VINT", "Vintage" }, { "IGAIN", "Input Gain" }, { "OGAIN", "Output Gain" }, { "MIX", "Mix" } };

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 8);
    for (int i = 0; i < 8; ++i)
    {
        auto* p = dynamic_cast<HV_NewFloatParameter*> (parameters[i]);
        // Stops the test here, as the lines below use the pointer.
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, expected[i][0]);
        EXPECT_EQ (p->getName (2), expected[i][1]) << "names are never shortened";
        EXPECT_EQ (p->getLabel(), juce::String());
        EXPECT_TRUE (p->isAutomatable());
        // The On/Off parameters too are presented to the host as continuous floats, which is why
        // values such as 0.3 can reach them.
        EXPECT_FALSE (p->isDiscrete());
        EXPECT_FALSE (p->isBoolean());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // Index 3 is Sync, the one parameter marked as meta: setting it also makes Speed notify
        // its listeners.
        EXPECT_EQ (p->isMetaParameter(), i == 3) << expected[i][0];
    }
}

TEST (Parameters, DefaultTextsAfterTheFirstPrepare)
{
    auto processor = makePreparedProcessor();
    // Power's text ends in a space; the comparison is exact, so it has to stay.
    const char* expected[] = { "Off", "1.0 ", "50% (1.20 Hz)", "Off", "Off", "0.0 dB", "0.0 dB", "100.0 %" };

    runOneBlock (*processor);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (processor->getParameters()[i]->getCurrentValueAsText(), expected[i]) << i;
}

TEST (Parameters, ValueTexts)
{
    auto processor = makePreparedProcessor();
    runOneBlock (*processor);
    // Not a number must still give a text, and for a switch that text is On.
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    const struct
    {
        HV_NewFloatParameter* parameter;
        float value;
        // Gains map 0..1 to -24..24 dB, so 0.364583 * 48 - 24 is -6.5. For Speed at 0.5 the curve
        // below gives 65.46281^0.5 = 8.091, times 0.015512821 is 0.1255, less 0.0155 is 0.11, and
        // 0.11 * 10 + 0.1 is 1.20 Hz.
        const char* text;
    } cases[] = { { processor->inputGainParam, 0.5f, "0.0 dB" }, { processor->inputGainParam, 0.0f, "-24.0 dB" }, { processor->outputGainParam, 0.364583f, "-6.5 dB" }, { processor->mixParam, 0.0f, "0.0 %" }, { processor->powerParam, 1.0f, "1.0 " }, { processor->powerParam, 0.0f, "0.0 " }, { processor->hqParam, 0.0f, "Off" }, { processor->hqParam, 0.3f, "On" }, { processor->syncParam, nan, "On" }, { processor->vintageParam, 1.0f, "On" },
                  // A host's value outside 0..1 reads as the nearest end.
                  { processor->inputGainParam, 2.0f, "24.0 dB" },
                  { processor->mixParam, -1.0f, "0.0 %" },
                  // The rate is the one of the value asked about, worked out by hand from the
                  // free curve (65.46281^v * 0.015512821 - 0.015512821) * 10 + 0.1.
                  { processor->speedParam, 0.5f, "50% (1.20 Hz)" },
                  { processor->speedParam, 0.25f, "25% (0.39 Hz)" },
                  { processor->speedParam, 0.125f, "12% (0.21 Hz)" },
                  { processor->speedParam, 0.8f, "80% (4.35 Hz)" },
                  { processor->speedParam, 0.0f, "0% (0.10 Hz)" },
                  { processor->speedParam, 1.0f, "100% (10.10 Hz)" },
                  { processor->speedParam, 7.0f, "100% (10.10 Hz)" } };

    // The length limit of 4 is shorter than texts such as "24.0 dB", so these cases also show that
    // texts are not cut to it.
    for (const auto& c : cases)
        EXPECT_EQ (c.parameter->getText (c.value, 4), c.text) << c.parameter->paramID << " " << c.value;
}

TEST (Parameters, TextParsingTakesTheLeadingNumber)
{
    VortiqAudioProcessor processor;
    const struct
    {
        HV_NewFloatParameter* parameter;
        const char* text;
        // "On" has no leading number and so parses as 0. "1/4" stops at the slash and is taken as
        // 1 %, hence 0.01. "-6 dB" becomes (-6 + 24) / 48 = 0.375, and 30 or -30 dB is held at the
        // end of the range.
        float value;
    } cases[] = { { processor.hqParam, "On", 0.0f }, { processor.syncParam, "1", 1.0f }, { processor.vintageParam, "Off", 0.0f }, { processor.speedParam, "50% (1.20 Hz)", 0.5f }, { processor.speedParam, "1/4", 0.01f }, { processor.inputGainParam, "30", 1.0f }, { processor.inputGainParam, "-30", 0.0f }, { processor.outputGainParam, "-6 dB", 0.375f }, { processor.mixParam, "75.0 %", 0.75f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (c.parameter->getValueForText (c.text), c.value) << c.parameter->paramID << " \"" << c.text << "\"";
}

TEST (Parameters, SpeedShowsTheDivisionWhileSynced)
{
    auto processor = makePreparedProcessor();
    processor->syncParam->setValueNotifyingHost (1.0f);

    const struct
    {
        float speed;
        // 1.0 and 0.999 name different divisions, so the top entry is reached only at the very end
        // of the range.
        const char* text;
    } cases[] = { { 0.5f, "1/1t" }, { 1.0f, "1/32t" }, { 0.999f, "1/32" }, { 0.0f, "32x" } };

    for (const auto& c : cases)
    {
        processor->speedParam->setValueNotifyingHost (c.speed);
        // The new speed and the sync state have to pass through a block before the current text is
        // read.
        runOneBlock (*processor);
        EXPECT_EQ (processor->speedParam->getCurrentValueAsText(), c.text) << c.speed;
        EXPECT_EQ (processor->speedParam->getText (c.speed, 8), c.text) << c.speed;
        // Another value's text names that value's division, whatever the current one is.
        EXPECT_EQ (processor->speedParam->getText (0.1f, 8), "8x") << c.speed;
    }
}

TEST (Parameters, SpeedTextOfTheCurrentValueIsTheEnginesRate)
{
    auto processor = makePreparedProcessor();

    for (const float speed : { 0.0f, 0.13f, 0.5f, 0.77f, 1.0f })
    {
        processor->speedParam->setValueNotifyingHost (speed);
        runOneBlock (*processor);
        // Built from the rate the channel is running at, not from the formula, so the displayed
        // number cannot drift away from the one in use.
        const auto expected = juce::String (juce::roundToInt (100.0f * speed)) + "% (" + juce::String (processor->channels[0].modulationRateHz, 2) + " Hz)";
        EXPECT_EQ (processor->speedParam->getCurrentValueAsText(), expected) << speed;
    }
}

TEST (Parameters, SwitchTextsAndEngineThresholdsDiffer)
{
    auto processor = makePreparedProcessor();
    // 0.3 already reads as On for Sync and Vintage but is too low to switch either in the engine,
    // while 0.01 is enough to switch HQ.
    processor->syncParam->setValueNotifyingHost (0.3f);
    processor->vintageParam->setValueNotifyingHost (0.3f);
    processor->hqParam->setValueNotifyingHost (0.01f);
    runOneBlock (*processor);

    EXPECT_EQ (processor->syncParam->getCurrentValueAsText(), "On");
    EXPECT_FALSE (processor->syncActive);
    EXPECT_EQ (processor->vintageParam->getCurrentValueAsText(), "On");
    // This is the feedback with Vintage off; with it on the amount would be 0.
    EXPECT_EQ (processor->channels[0].feedbackAmount, 0.5096f);
    EXPECT_TRUE (processor->hqActive);
}

TEST (Parameters, SyncRefreshesSpeedForItsListenersOnce)
{
    VortiqAudioProcessor processor;
    // Set before the listener is added, so that the count starts from nothing.
    processor.speedParam->setValue (0.7f);
    CountingListener listener;
    processor.speedParam->addListener (&listener);

    processor.syncParam->setValue (1.0f);

    // One notification from Speed, although only Sync was set and Speed's own value stays at 0.7.
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (processor.speedParam->getValue(), 0.7f);
    // The listener is destroyed before the processor, so it must be taken off first or the
    // parameter would keep a dangling pointer.
    processor.speedParam->removeListener (&listener);
}

TEST (Parameters, PowerTargetFollowsOnlyRealChanges)
{
    VortiqAudioProcessor processor;
    processor.powerTarget = 0.25f;
    processor.powerParam->setValue (0.25f);
    EXPECT_EQ (processor.powerTarget.load(), 0.25f);

    // Cleared by hand to show that setting an equal value still raises the flag.
    processor.parametersChanged = false;
    processor.powerParam->setValue (0.25f);
    EXPECT_TRUE (processor.parametersChanged.load());

    processor.powerParam->setValue (0.0f);
    EXPECT_EQ (processor.powerTarget.load(), 0.0f);
}
