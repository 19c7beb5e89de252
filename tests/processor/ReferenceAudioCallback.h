#pragma once

// The audio callback's literal steps around two channels rendered literally or exactly (in the
// precision T of their chains, as in ReferencePhaserChannel.h): the per-block update's
// values worked out once, JUCE's own 2x oversampler, the dry delay read sample by sample and
// the blend's glides stepped once per sample (two poles in a row, as the product's click-free
// Mix and Power have them).

#include "../dsp/ReferencePhaserChannel.h"

#include "dsp/DiodeClipperTable.h"
#include "dsp/DryDelayLine.h"
#include "dsp/Modulation.h"
#include "dsp/TempoDivisions.h"
#include "dsp/ValueGlide.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace reference
{
/** Normalised parameter values, as the host sets them. */
struct Settings
{
    double hostRate;
    bool hq;
    float speed;
    bool sync, vintage;
    // The gains are in dB, unlike speed, mix and power, which run from 0 to 1.
    float inputGainDb, outputGainDb, mix, power;
};

template <typename T>
class AudioCallback
{
public:
    // The oversampler's 1 is an exponent, 2^1 = 2x. Its last argument leaves the latency
    // fractional, so the dry path must be delayed by a fraction of a sample too.
    AudioCallback (const Settings& s, int numChannels, int maximumBlockSize) :
        settings (s),
        channelCount (numChannels),
        oversampler (2, 1, juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, true, false)
    {
        oversampler.initProcessing (static_cast<size_t> (maximumBlockSize));

        // The rate the channels run at, as opposed to the host's: 48000 becomes 96000 with hq.
        const double R = s.hostRate * (s.hq ? 2.0 : 1.0);
        table.prepare (R);

        // A synced rate assumes a fixed tempo of 120 BPM.
        const float rate = s.sync ? Modulation::syncedRate (Modulation::divisionIndexFor (s.speed), TempoDivisions::beats, 120.0f)
                                  : Modulation::freeRate (s.speed);
        for (auto& channel : channels)
        {
            channel.prepareChannel (R, table);
            channel.applyCircuitModel();
            channel.feedbackStage = 1;
            channel.depthSmoother.target = 0.75f - 0.25f * s.speed;
            channel.feedbackAmount = s.vintage ? 0.0f : 0.5096f;
            channel.modulationRateHz = rate;
            // Advance per processed sample. Dividing by R halves it with hq, where twice as many
            // samples pass, so the sweep keeps its speed.
            channel.lfoIncrement = static_cast<float> (1133.0f * rate / R);
        }

        for (auto* line : { &dryLeft, &dryRight })
        {
            // 10 ms at the processing rate: 480 samples at 48000, 960 at 96000.
            const auto size = static_cast<int> (10.0 * R * 0.001);
            line->reserve (size);
            line->setSize (size);
        }

        // The pole uses the host rate because the glides step after downsampling, once per host
        // sample. At 48000 it is exp (-6.2832 / 480), about 0.987.
        const float a = std::exp (-6.2831855f / (static_cast<float> (s.hostRate) * 0.010000001f));
        for (auto* glide : { &mixGlide, &powerGlide })
        {
            glide->setPole (a);
            // Both glides start at 0, so the output begins as the dry signal and moves towards the
            // settings.
            glide->restartFrom (0.0f);
        }
        mixGlide.setTarget (s.mix);
        powerGlide.setTarget (s.power);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::ScopedNoDenormals noDenormals;
        const int n = buffer.getNumSamples();
        // A copy made by the constructor would share a view's samples.
        juce::AudioBuffer<float> dry;
        dry.makeCopyOf (buffer);

        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), static_cast<size_t> (channelCount), static_cast<size_t> (n));
        auto wet = settings.hq ? oversampler.processSamplesUp (block) : block;
        for (int c = 0; c < channelCount; ++c)
            reference::process (channels[static_cast<size_t> (c)], chains[static_cast<size_t> (c)], wet.getChannelPointer (static_cast<size_t> (c)), static_cast<int> (wet.getNumSamples()), gainOf (settings.inputGainDb), gainOf (settings.outputGainDb));
        if (settings.hq)
            oversampler.processSamplesDown (block);

        DryDelayLine* lines[] = { &dryLeft, &dryRight };
        const float latency = oversampler.getLatencyInSamples();
        for (int i = 0; i < n; ++i)
        {
            const float m = mixGlide.step();
            const float p = powerGlide.step();
            for (int c = 0; c < channelCount; ++c)
            {
                const float x = dry.getSample (c, i);
                const float delayed = settings.hq ? lines[c]->read (latency) : x;
                lines[c]->push (x);
                const float mixed = buffer.getSample (c, i) * m + delayed * (1.0f - m);
                buffer.setSample (c, i, mixed * p + delayed * (1.0f - p));
            }
        }
    }

private:
    static float gainOf (float dB)
    {
        // -100 dB and below count as silence, not as a tiny gain.
        return dB > -100.0f ? std::pow (10.0f, 0.05f * dB) : 0.0f;
    }

    Settings settings;
    int channelCount;
    DiodeClipperTable table;
    PhaserChannel channels[2];
    Chain<T> chains[2];
    DryDelayLine dryLeft, dryRight;
    ValueGlide mixGlide{ ValueGlide::Landing::whereStalled }, powerGlide{ ValueGlide::Landing::whereStalled };
    juce::dsp::Oversampling<float> oversampler;
};
using LiteralAudioCallback = AudioCallback<float>;
using ExactAudioCallback = AudioCallback<double>;
} // namespace reference
