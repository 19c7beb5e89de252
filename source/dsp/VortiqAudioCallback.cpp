/*
 * Sets the effect's engine up and runs it on each block of audio. prepareToPlay makes what both
 * engine rates need; processBlock then cuts a block into pieces of at most preparedBlockSize, and
 * processChunk brings parameters, tempo and phase up to date for each piece and cuts it again
 * where an HQ switch falls due. Each segment is copied as the dry signal, processed in place,
 * blended with that copy and multiplied by the switch fade. hqActive is the mode the engine runs
 * in now; it can lag behind the HQ parameter until the fade is silent.
 */
#include "processor/VortiqAudioProcessor.h"

#include "dsp/DiodeClipperTableCache.h"
#include "dsp/Modulation.h"
#include "dsp/StageFilterDesign.h"

namespace
{
// Ten milliseconds at rate R in whole samples: 480 at 48 kHz, 960 at 96 kHz.
int dryDelaySize (double R) noexcept
{
    return static_cast<int> (10.0 * R * 0.001);
}

// Hosts and fuzzers may hand over anything; the engine indexes tables with these values.
float inUnitRange (float v, float fallback) noexcept
{
    // NaN fails both comparisons inside jlimit and would come through unchanged, so it is caught
    // first; infinities end up at 0 or 1.
    return std::isnan (v) ? fallback : juce::jlimit (0.0f, 1.0f, v);
}

constexpr double hqSwitchFadeSeconds = 0.005;
} // namespace

void VortiqAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // At least 1, because processBlock advances by this amount and would never finish with 0.
    preparedBlockSize = juce::jlimit (1, largestPiece, maximumExpectedSamplesPerBlock);
    dryBuffer.setSize (2, preparedBlockSize);
    oversampler->initProcessing (preparedBlockSize);

    const bool rateChanged = sampleRate != lastSampleRate;
    lastSampleRate = sampleRate;

    // A repeated prepare at the same rate stops here with only the buffers resized: fades, glides
    // and channel states carry on.
    if (! firstPrepare && ! rateChanged)
        return;

    // Everything an HQ switch needs is made here, so the switch itself never allocates.
    feedbackTables[0] = &DiodeClipperTableCache::forRate (sampleRate);
    feedbackTables[1] = &DiodeClipperTableCache::forRate (sampleRate * 2.0);
    dryDelayLeft.reserve (dryDelaySize (sampleRate * 2.0));
    dryDelayRight.reserve (dryDelaySize (sampleRate * 2.0));

    const bool useCurrentValues = ! firstPrepare || stateRestoredBeforeFirstPrepare;
    // Indexed by parameter index, so the array has to be at least as long as the parameter list.
    std::array<float, 8> values{};
    for (auto* parameter : getParameters())
        values[static_cast<size_t> (parameter->getParameterIndex())] = useCurrentValues ? parameter->getValue()
                                                                                        : parameter->getDefaultValue();

    hqSwitchFade.prepare (juce::roundToInt (hqSwitchFadeSeconds * sampleRate));
    // Has to be false before followHqSwitch runs below, which then changes the mode directly
    // instead of starting a fade.
    heardSinceSetUp = false;
    transport = {};

    prepareEngine (sampleRate * (hqActive ? 2.0 : 1.0));
    updateEngineFromParameters();
    followHqSwitch();
    reset();

    // Only values that really change are announced: a host handed its own value back reads it,
    // after the first block, as an edit made by the plug-in and overwrites what it set since.
    for (auto* parameter : getParameters())
    {
        const float v = values[static_cast<size_t> (parameter->getParameterIndex())];
        if (parameter->getValue() != v)
        {
            parameter->setValue (v);
            parameter->sendValueChangedMessageToListeners (v);
        }
    }
    // The engine was updated before these values were written, and that update may have used up
    // the flag. Raising it again makes the first piece apply them.
    parametersChanged = true;

    firstPrepare = false;
    // Hosts read the latency right after the set-up, which they run outside processing.
    updateLatency();
    latencyPublisher.publish();
}

void VortiqAudioProcessor::reset()
{
    oversampler->reset();
}

const DiodeClipperTable& VortiqAudioProcessor::feedbackTableFor (double R) const noexcept
{
    // The exact comparison holds because R is lastSampleRate times 1.0 or 2.0, and multiplying by
    // 1.0 changes nothing.
    return *feedbackTables[R == lastSampleRate ? 0 : 1];
}

void VortiqAudioProcessor::prepareEngine (double R) noexcept
{
    DryDelayLine* lines[] = { &dryDelayLeft, &dryDelayRight };

    for (size_t c = 0; c < channels.size(); ++c)
    {
        lines[c]->setSize (dryDelaySize (R));

        auto& channel = channels[c];
        channel.prepareChannel (R, feedbackTableFor (R));
        channel.applyCircuitModel();
        channel.feedbackStage = 1;
        // Starting values for depth and feedback, which applyParameters replaces.
        if (channel.depthSmoother.target != 0.72f)
            channel.depthSmoother.target = 0.72f;
        channel.feedbackAmount = 0.5096f;
    }

    // Mix and power are stepped in blend, after any downsampling, so their pole comes from the
    // host's rate and not from R.
    const float a = StageFilterDesign::smoothingPole (lastSampleRate);
    for (auto* smoother : { &powerSmoother, &mixSmoother })
    {
        smoother->setPole (a);
        // With both at 0 blend gives the dry signal alone, so after a set-up the effect glides in
        // from dry.
        smoother->restartFrom (0.0f);
    }

    // These gains are handed to the channels, which run at R, so their pole must change with the
    // engine rate to keep the glide time the same.
    wetGains.setPole (StageFilterDesign::smoothingPole (R));
    wetGains.input.jumpOnNextSettle();
    wetGains.output.jumpOnNextSettle();
}

void VortiqAudioProcessor::switchOversampling() noexcept
{
    // Call only at silence, as followHqSwitch does: filters and delay lines are cleared and
    // retuned here. Unlike prepareEngine, this leaves the mix and power glides where they are.
    hqActive = ! hqActive;
    oversampler->reset();

    const double R = lastSampleRate * (hqActive ? 2.0 : 1.0);
    DryDelayLine* lines[] = { &dryDelayLeft, &dryDelayRight };
    for (size_t c = 0; c < channels.size(); ++c)
    {
        lines[c]->setSize (dryDelaySize (R));
        channels[c].retune (R, feedbackTableFor (R));
    }
    wetGains.setPole (StageFilterDesign::smoothingPole (R));
    // Called directly, whatever parametersChanged says, because each LFO increment depends on its
    // channel's sample rate and has to be worked out again at the new one.
    applyParameters();

    // Switched on, the oversampler's filters and the dry line start empty: the output stays
    // silent until the signal has passed through both filters completely.
    const int silence = hqActive ? static_cast<int> (std::ceil (2.0f * oversampler->getLatencyInSamples())) : 0;
    hqSwitchFade.fadeIn (silence);
}

// Brings hqActive into line with the parameter over several calls: the first ones start the
// fade-out, and the one that finds it silent makes the switch. processChunk therefore calls it
// before every segment.
void VortiqAudioProcessor::followHqSwitch() noexcept
{
    const bool requested = engineValue (*hqParam) != 0.0f;

    if (requested == hqActive)
    {
        // The request was withdrawn before the switch took place, so the fade turns back up with
        // no silence. A fade-in already under way is left alone.
        if (hqSwitchFade.isFadingOut())
            hqSwitchFade.fadeIn (0);
        return;
    }

    // Until the first block after a set-up nothing has been heard, so the switch needs no fade
    // and sets the engine up afresh, as the set-up does.
    if (! heardSinceSetUp)
    {
        hqActive = requested;
        oversampler->reset();
        prepareEngine (lastSampleRate * (hqActive ? 2.0 : 1.0));
        applyParameters();
        return;
    }

    // Repeating this on each call is harmless, as the ramp carries on from its position. If the
    // fade is already at silence, for instance while waiting after the previous switch, the next
    // switch follows at once.
    hqSwitchFade.fadeOut();
    if (hqSwitchFade.isSilent())
        switchOversampling();
}

float VortiqAudioProcessor::engineValue (const HV_NewFloatParameter& parameter, float normalisedValue) noexcept
{
    return inUnitRange (normalisedValue, parameter.getDefaultValue());
}

float VortiqAudioProcessor::engineValue (const HV_NewFloatParameter& parameter) const noexcept
{
    return engineValue (parameter, parameter.getValue());
}

void VortiqAudioProcessor::updateEngineFromParameters() noexcept
{
    // Read for every piece, independently of parametersChanged; setTarget ignores a value equal to
    // the one it has.
    powerSmoother.setTarget (inUnitRange (powerTarget.load (std::memory_order_relaxed), powerParam->getDefaultValue()));

    // The flag is cleared before the parameters are read, so one raised meanwhile stays up for the
    // next piece. The other order could lose a change.
    if (parametersChanged.exchange (false))
        applyParameters();

    // Comes after applyParameters because it relies on syncActive and divisionIndex being current.
    followTransport();
}

void VortiqAudioProcessor::followTransport() noexcept
{
    const bool following = syncActive && followHostTempo.load (std::memory_order_relaxed);

    // When the host gives no tempo, followedTempoBpm keeps its last value, so the rate does not
    // jump.
    if (following && transport.bpm.has_value())
        followedTempoBpm = Modulation::saneTempo (*transport.bpm, followedTempoBpm);

    const float tempo = following ? static_cast<float> (followedTempoBpm) : static_cast<float> (tempoBpm);
    // applyRate reads tempoInForce, so it is stored first; an unchanged tempo costs only this
    // comparison.
    if (tempo != tempoInForce)
    {
        tempoInForce = tempo;
        applyRate();
    }

    // Set at every block, the phase follows locates and loops; in steady playback it only
    // removes the rounding the oscillator has gathered since the last block.
    if (following && transport.playing && transport.quarterNotes.has_value())
    {
        const float phase = Modulation::lockedPhase (*transport.quarterNotes, divisionBeats[divisionIndex]);
        for (auto& channel : channels)
            channel.lfoPhase = phase;
    }
}

void VortiqAudioProcessor::applyParameters() noexcept
{
    syncActive = engineValue (*syncParam) > 0.5f;

    speedInForce = engineValue (*speedParam);
    // Depth falls as speed rises: 0.75 at speed 0, 0.65 at 0.4 and 0.5 at full speed.
    const float depth = 0.75f - 0.25f * speedInForce;
    // The speed control does double duty: it selects the note division under sync and the free
    // rate otherwise.
    divisionIndex = Modulation::divisionIndexFor (speedInForce);

    const float feedback = engineValue (*vintageParam) > 0.5f ? 0.0f : 0.5096f;

    for (auto& channel : channels)
    {
        channel.depthSmoother.target = depth;
        channel.feedbackAmount = feedback;
    }
    applyRate();

    inputGain = juce::Decibels::decibelsToGain (inputGainParam->range.convertFrom0to1 (engineValue (*inputGainParam)));
    outputGain = juce::Decibels::decibelsToGain (outputGainParam->range.convertFrom0to1 (engineValue (*outputGainParam)));
    wetGains.input.setTarget (inputGain);
    wetGains.output.setTarget (outputGain);

    mixSmoother.setTarget (engineValue (*mixParam));
}

void VortiqAudioProcessor::applyRate() noexcept
{
    // Depends on syncActive, divisionIndex, speedInForce and tempoInForce, so a change to one of
    // them takes effect only once this has run again.
    const float rate = syncActive ? Modulation::syncedRate (divisionIndex, divisionBeats, tempoInForce) : Modulation::freeRate (speedInForce);

    for (auto& channel : channels)
    {
        channel.modulationRateHz = rate;
        channel.lfoIncrement = Modulation::incrementFor (rate, channel.lfoSampleRate);
    }
}

void VortiqAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Covers the blend as well as the wet path: the smoothers decay towards zero and would
    // otherwise leave subnormal products in the output.
    juce::ScopedNoDenormals noDenormals;

    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());
    const int numSamples = buffer.getNumSamples();

    // Done before the early return below, so that outputs without a processed input hold silence
    // even when nothing is prepared.
    for (int c = juce::jmin (numInputs, 2); c < numOutputs; ++c)
        buffer.clear (c, 0, numSamples);

    if (firstPrepare || buffer.getNumChannels() == 0)
        return;

    // Two channels are processed only when input and output are both stereo. Otherwise channel 0
    // alone runs, and its result is copied to the other outputs at the end.
    const int numProcessed = numInputs == 2 && getTotalNumOutputChannels() == 2 && buffer.getNumChannels() >= 2 ? 2 : 1;
    auto* const* channelData = buffer.getArrayOfWritePointers();

    transport = followHostTempo.load (std::memory_order_relaxed) ? HostTransport::read (getPlayHead()) : HostTransport{};

    // Blocks longer than the prepared piece are taken in pieces the oversampler can hold.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        const int n = juce::jmin (preparedBlockSize, numSamples - start);
        float* pieces[2] = { channelData[0] + start, numProcessed > 1 ? channelData[1] + start : nullptr };
        processChunk (pieces, numProcessed, n);
        // The transport is read once per block, but followTransport locks the phase for each
        // piece. Without this step every piece would start again from the block's first phase.
        transport.advance (n, lastSampleRate, followedTempoBpm);
    }

    if (numProcessed == 1)
        for (int c = 1; c < numOutputs; ++c)
            buffer.copyFrom (c, 0, buffer, 0, 0, numSamples);
}

void VortiqAudioProcessor::processChunk (float* const* channelData, int numProcessed, int numSamples) noexcept
{
    updateEngineFromParameters();

    // An HQ switch waits for the fade to reach silence, which may fall inside the block.
    for (int done = 0; done < numSamples;)
    {
        followHqSwitch();

        // With a 240-sample ramp and a piece of 512, the first segment is 240 samples; the next
        // call then switches, and the remaining 272 form the second. The length is never 0, since
        // a fade stops counting as fading out once its position reaches 0.
        const int n = juce::jmin (numSamples - done, hqSwitchFade.samplesUntilSilent());
        float* segment[2] = { channelData[0] + done, numProcessed > 1 ? channelData[1] + done : nullptr };
        processSegment (segment, numProcessed, n);
        hqSwitchFade.apply (segment, numProcessed, n);
        heardSinceSetUp = true;
        done += n;
    }
}

void VortiqAudioProcessor::processSegment (float* const* channelData, int numProcessed, int numSamples) noexcept
{
    // Taken first because the wet path overwrites channelData.
    for (int c = 0; c < numProcessed; ++c)
        dryBuffer.copyFrom (c, 0, channelData[c], numSamples);

    processWet (juce::dsp::AudioBlock<float> (channelData, static_cast<size_t> (numProcessed), static_cast<size_t> (numSamples)));
    blend (channelData, numProcessed, numSamples);
}

// Delays the dry copy by the oversampler's latency, so that it lines up with the wet signal;
// blended unaligned, the two would comb-filter each other.
void VortiqAudioProcessor::delayDry (int numProcessed, int numSamples) noexcept
{
    // Every HQ switch clears the lines, so only HQ pushes into them.
    const float latency = oversampler->getLatencyInSamples();
    DryDelayLine* lines[] = { &dryDelayLeft, &dryDelayRight };

    for (int c = 0; c < numProcessed; ++c)
        lines[c]->delayInPlace (dryBuffer.getWritePointer (c), numSamples, latency);
}

void VortiqAudioProcessor::blend (float* const* channelData, int numProcessed, int numSamples) noexcept
{
    // Both calls are made before the results are combined: inside a single && the second would be
    // skipped while the first glide is still moving.
    const bool mixAtRest = mixSmoother.settle();
    const bool powerAtRest = powerSmoother.settle();

    if (hqActive)
        delayDry (numProcessed, numSamples);

    if (mixAtRest && powerAtRest)
    {
        const float m = mixSmoother.value();
        const float p = powerSmoother.value();

        for (int c = 0; c < numProcessed; ++c)
        {
            const float* dry = dryBuffer.getReadPointer (c);
            float* out = channelData[c];
            for (int i = 0; i < numSamples; ++i)
                out[i] = (out[i] * m + dry[i] * (1.0f - m)) * p + dry[i] * (1.0f - p);
        }
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        // Stepped once per sample, outside the channel loop, so both channels get the same values
        // and a glide lasts as long in stereo as in mono.
        const float m = mixSmoother.step();
        const float p = powerSmoother.step();

        for (int c = 0; c < numProcessed; ++c)
        {
            const float dry = dryBuffer.getSample (c, i);
            // Power fades between this mix and the dry signal: wet 0.8 and dry 0.4 with m and p
            // both 0.5 give 0.6 here and 0.5 at the output.
            const float mixed = channelData[c][i] * m + dry * (1.0f - m);
            channelData[c][i] = mixed * p + dry * (1.0f - p);
        }
    }
}

void VortiqAudioProcessor::updateLatency() noexcept
{
    latencyPublisher.record (hqActive ? juce::roundToInt (oversampler->getLatencyInSamples()) : 0);
}

void VortiqAudioProcessor::processChannels (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numSamples = static_cast<int> (block.getNumSamples());

    if (block.getNumChannels() > 1)
        PhaserChannel::processPair (channels[0], channels[1], block.getChannelPointer (0), block.getChannelPointer (1), numSamples, wetGains);
    else
        channels[0].process (block.getChannelPointer (0), numSamples, wetGains);
}

void VortiqAudioProcessor::processWet (juce::dsp::AudioBlock<float> block) noexcept
{
    updateLatency();

    const auto numChannels = block.getNumChannels();

    if (hqActive)
    {
        // The returned block lies in the oversampler's own memory. The channels work on it there,
        // and processSamplesDown later writes the result into block.
        processChannels (oversampler->processSamplesUp (block));
    }
    else
    {
        processChannels (block);
    }

    // The recovery call stands before the || so that it runs for every channel, even after an
    // earlier one has recovered.
    bool recovered = false;
    for (size_t c = 0; c < numChannels; ++c)
        recovered = channels[c].recoverFromNonFiniteState() || recovered;

    if (hqActive)
    {
        oversampler->processSamplesDown (block);
        // Non-finite samples may have entered the downsampling filters and would stay in their
        // state, so the reset has to follow the downsampling.
        if (recovered)
            oversampler->reset();
    }
}

void VortiqAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The input stays in the buffer unchanged, and engine, fades and glides stand still while
    // bypassed; only outputs without an input are cleared.
    for (int c = getTotalNumInputChannels(); c < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++c)
        buffer.clear (c, 0, buffer.getNumSamples());
}
