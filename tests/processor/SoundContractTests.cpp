/*
 * Plays the same noise through the real processor and through two reference callbacks, one
 * calculating its chains in float and one in double, and compares the results. The double version
 * stands for the exact circuit. The processor's distance from it is judged against the distance of
 * the float version, so the limit follows the rounding that single precision brings in each case.
 * The processor's parameters are set first and then read back to build the reference settings,
 * which keeps all three renderings on the same values.
 */
#include "ProcessorFixture.h"
#include "ReferenceAudioCallback.h"
#include "SoundContract.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

TEST (AudioCallback, RoundsNoWorseThanTheLiteralChainAgainstTheExactCircuit)
{
    // Every host rate with HQ off and on, one channel and two, and the controls across their
    // range: Speed, Sync, Vintage, Mix, Power, the gains up to +24 dB with hot input, and the
    // quiet input at 32 kHz, where single-precision rounding comes closest to the signal.
    const struct
    {
        // Rate is in Hz and the gains are in dB; speed, mix and power are normalised from 0 to 1.
        double rate;
        bool hq;
        int numChannels;
        float speed;
        bool sync, vintage;
        float inputGainDb, outputGainDb, mix, power, amplitude;
    } cases[] = {
        { 32000.0, false, 2, 0.5f, false, false, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f },
        { 32000.0, false, 1, 0.2f, false, false, -24.0f, 0.0f, 1.0f, 1.0f, 0.5f },
        { 32000.0, true, 1, 0.9f, true, false, 24.0f, -6.0f, 0.7f, 1.0f, 1.0f },
        { 44100.0, false, 1, 0.0f, false, true, -24.0f, 24.0f, 1.0f, 1.0f, 0.8f },
        { 44100.0, true, 2, 0.3f, false, false, 24.0f, 0.0f, 0.5f, 1.0f, 1.0f },
        { 48000.0, false, 2, 1.0f, true, false, 24.0f, 0.0f, 1.0f, 1.0f, 1.0f },
        { 48000.0, true, 2, 0.6f, false, true, 6.0f, -12.0f, 1.0f, 0.6f, 0.9f },
        { 48000.0, false, 1, 0.25f, false, false, 12.0f, 3.0f, 0.3f, 1.0f, 0.5f },
        { 96000.0, false, 2, 0.8f, false, false, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f },
        { 96000.0, true, 1, 0.1f, false, false, 24.0f, 0.0f, 1.0f, 1.0f, 1.0f },
        { 192000.0, false, 1, 0.45f, true, true, -6.0f, 6.0f, 0.8f, 1.0f, 0.7f },
        { 192000.0, false, 2, 0.5f, false, false, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f },
        { 192000.0, true, 2, 0.7f, false, false, 24.0f, -24.0f, 1.0f, 1.0f, 1.0f },
    };
    constexpr int blockSize = 512;

    RoundingContract contract;
    for (const auto& c : cases)
    {
        // A new processor for each case, so no filter memory, glide or delay content carries over
        // from the one before.
        auto processor = makePreparedProcessor (c.rate, blockSize, c.numChannels);
        const auto normalised = [] (HV_NewFloatParameter& p, float natural)
        { return p.range.convertTo0to1 (natural); };
        processor->hqParam->setValueNotifyingHost (c.hq ? 1.0f : 0.0f);
        processor->speedParam->setValueNotifyingHost (c.speed);
        processor->syncParam->setValueNotifyingHost (c.sync ? 1.0f : 0.0f);
        processor->vintageParam->setValueNotifyingHost (c.vintage ? 1.0f : 0.0f);
        processor->inputGainParam->setValueNotifyingHost (normalised (*processor->inputGainParam, c.inputGainDb));
        processor->outputGainParam->setValueNotifyingHost (normalised (*processor->outputGainParam, c.outputGainDb));
        processor->mixParam->setValueNotifyingHost (c.mix);
        processor->powerParam->setValueNotifyingHost (c.power);

        // Reads the gains back from the parameters instead of reusing the table's dB, so the
        // references get whatever the conversion to 0..1 and back has made of them.
        const auto natural = [] (HV_NewFloatParameter& p)
        { return p.range.convertFrom0to1 (p.getValue()); };
        const reference::Settings settings{ c.rate, c.hq, processor->speedParam->getValue(), c.sync, c.vintage, natural (*processor->inputGainParam),
                                            natural (*processor->outputGainParam), processor->mixParam->getValue(), processor->powerParam->getValue() };
        reference::LiteralAudioCallback literal (settings, c.numChannels, blockSize);
        reference::ExactAudioCallback exact (settings, c.numChannels, blockSize);

        // Five seconds at the case's own rate: 160000 samples at 32 kHz, 960000 at 192 kHz.
        juce::AudioBuffer<float> fast (c.numChannels, static_cast<int> (5.0 * c.rate));
        fillNoise (fast, 31, c.amplitude);
        // These copies must be taken before the processor runs, because it overwrites its buffer
        // in place.
        juce::AudioBuffer<float> literalOutput (fast), exactOutput (fast);

        processInBlocks (*processor, fast, blockSize);
        for (int start = 0; start < fast.getNumSamples(); start += blockSize)
        {
            // The last block may be short: 160000 samples make 312 blocks of 512 and one of 256.
            const int n = juce::jmin (blockSize, fast.getNumSamples() - start);
            // The views refer to the output buffers' own samples, so the references write their
            // results straight into them.
            juce::AudioBuffer<float> literalView (literalOutput.getArrayOfWritePointers(), c.numChannels, start, n);
            juce::AudioBuffer<float> exactView (exactOutput.getArrayOfWritePointers(), c.numChannels, start, n);
            literal.process (literalView);
            exact.process (exactView);
        }

        for (int ch = 0; ch < c.numChannels; ++ch)
        {
            const auto label = std::to_string (static_cast<int> (c.rate)) + " Hz, HQ " + (c.hq ? "on" : "off") + ", input gain " + std::to_string (static_cast<int> (c.inputGainDb)) + " dB, channel " + std::to_string (ch + 1) + " of " + std::to_string (c.numChannels);
            // The whole length is compared, including the start, where the references' Mix and
            // Power glides rise from 0.
            const auto length = static_cast<size_t> (fast.getNumSamples());
            // Both distances are measured from the double rendering, which makes them comparable.
            const auto engine = soundDistance (exactOutput.getReadPointer (ch), fast.getReadPointer (ch), length);
            const auto single = soundDistance (exactOutput.getReadPointer (ch), literalOutput.getReadPointer (ch), length);
            // A failure does not end the loop, so the remaining cases still run and the worst is
            // printed at the end.
            EXPECT_TRUE (contract.add (label, engine, single)) << label;
        }
    }
    contract.printWorst ("Processor against the exact circuit");
}
