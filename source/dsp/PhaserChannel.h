#pragma once

#include "DiodeClipperTable.h"
#include "OnePoleTpt.h"
#include "PhaserLanes.h"
#include "PhaserStage.h"
#include "ValueGlide.h"
#include "ValueSmoother.h"
#include "WetGains.h"

#include <array>

/** One audio channel of the phaser circuit model, processed sample by sample. */
class PhaserChannel
{
public:
    static constexpr int numStages = 16;

    /** Sets the channel up for processing rate R; feedbackTable must be built for the same rate
        and outlive its use here. */
    void prepareChannel (double R, const DiodeClipperTable& feedbackTable) noexcept;

    /** Moves every rate-dependent coefficient to processing rate R and leaves the signal, the
        sweep and every fade where they are, so that the sound carries on across an HQ switch. */
    void retune (double R, const DiodeClipperTable& feedbackTable) noexcept;

    void applyCircuitModel() noexcept;

    /** Processes one channel's samples in place at the processing rate. */
    void process (float* samples, int numSamples, WetGains& gains) noexcept;

    /** The same with gains that are held where they are. */
    void process (float* samples, int numSamples, float inputGain, float outputGain) noexcept;

    /** Processes two channels; while their modulation runs in step, as it does whenever both are
        processed in every block, the sweep is computed once for both. */
    static void processPair (PhaserChannel& left, PhaserChannel& right, float* leftSamples, float* rightSamples,
                             int numSamples, WetGains& gains) noexcept;

    /** Advances the oscillator and smoothers by one sample and returns the sweep law k. */
    float advanceModulation() noexcept;

    /** Clears every filter and feedback memory once it has gone non-finite, so that the
        channel recovers as soon as its input does. Returns true when it had to. */
    bool recoverFromNonFiniteState() noexcept;

    /** A fixed one-pole low-pass in double, in the form without a division:
        y = inputWeight · x + stateWeight · state, for the gain g: g/(1 + g) and 1/(1 + g). */
    struct ExactOnePole
    {
        double inputWeight = 0.0;
        double stateWeight = 0.0;
        double state = 0.0;
    };

    /** The stage chain and the output filters run in double: in the lanes of one register it
        costs what single precision does, and it keeps their rounding far below the circuit's. */
    struct Chain
    {
        std::array<double, numStages> stageStates{};
        double lastOutput = 0.0;
        ExactOnePole outputHighPass, outputLowPass;
    };
    Chain chain;

    int activeStageCount = -1;
    int feedbackStage = -1;
    float feedbackAmount = 0.0f;
    /** Carries feedbackAmount into the circuit without a jump when Vintage switches. */
    ValueGlide feedbackGlide;
    std::array<PhaserStage, numStages> stages{};

    double lfoSampleRate = 44100.0;
    float lfoIncrement = 0.0f;
    float lfoPhase = 0.0f;
    float modulationRateHz = 0.0f;
    float lfoValue = 0.0f;
    ValueSmoother sweepSmoother;
    ValueSmoother depthSmoother;

    std::array<ValueSmoother, numStages> stageEnable{};

    OnePoleTpt dcBlocker;
    OnePoleTpt clipSmoother;

    struct InputSaturator
    {
        double saturationScale = 7.65;
        double drive = 1.0;
        OnePoleTpt antiAliasFilter;
    };
    InputSaturator inputSaturator;

    OnePoleTpt clipInputFilter;

    const DiodeClipperTable* feedbackShaper = nullptr;

    /** Whether the chain fuses its multiply-adds: wherever the processor can; tests turn it off
        to check the other way. */
    bool fusedMultiplyAdds = PhaserLanes::processorFuses();

private:
    /** Calls visit on every filter and feedback memory of the channel. */
    template <typename Visit>
    void visitStates (Visit&& visit) noexcept;
    PhaserLanes::StageRun stageRun() const noexcept;
    bool modulatesLike (const PhaserChannel& other) const noexcept;
    bool sharesLanesWith (const PhaserChannel& other) const noexcept;
    /** The sweep law k for each of the next numSamples samples. */
    void sweepLaws (float* k, int numSamples) noexcept;
    /** The stages' all-pass weights for each of the next numSamples samples; k is scratch. */
    void sweepWeights (float* k, double* inputWeights, double* stateWeights, int numSamples) noexcept;
    bool settleFeedback() noexcept;

    /** Processes one channel, or two side by side; with sharedSweep the first channel's sweep
        serves all of them, as it may while their modulation runs in step. */
    template <std::size_t numLanes>
    static void processLanes (PhaserChannel* const (&lanes)[numLanes], float* const (&samples)[numLanes], int numSamples, WetGains& gains, bool sharedSweep) noexcept;

    double processingRate = 44100.0;
};
