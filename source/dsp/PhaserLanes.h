#pragma once

#include <cstddef>

class PhaserChannel;

/** The per-sample recursion of one or two PhaserChannels, side by side in the lanes of one SSE
    register. Each lane does exactly the arithmetic a lone channel does, in the same order, so a
    lane's results are bit-identical to the channel's own. What does not depend on the
    recursion (input gain, saturation, the stages' weights from the sweep) is worked out
    beforehand for the whole run and handed in, numLanes values per sample, lane by lane. */
namespace PhaserLanes
{
/** The longest run processed at once: its per-sample values live on the stack. */
constexpr int maxRun = 64;

/** The per-sample values of a run, one row each, numLanes values per sample lane by lane. */
template <std::size_t numLanes>
struct PerSample
{
    static constexpr std::size_t rowLength = static_cast<std::size_t> (maxRun) * numLanes;

    alignas (16) float gained[rowLength];
    alignas (16) float saturated[rowLength];
    alignas (16) double inputWeight[rowLength];
    alignas (16) double stateWeight[rowLength];
    alignas (16) float feedbackAmount[rowLength];
    alignas (16) float outputGain[rowLength];
};

/** What holds for a whole run: how many slots can reach the output, and whether their enables
    have settled at one value (each lane its own), so that stepping them would change nothing. */
struct StageRun
{
    int live;
    bool enablesSettledAlike;
};

/** Whether the processor can fuse the chain's double-precision multiply-adds. */
bool processorFuses() noexcept;

/** Runs the channels over numSamples samples and writes each lane's output to its own
    buffer, with the chain's multiply-adds fused when fused is true, which only a processor that
    can may ask for. The channels must share their feedback slot. */
template <std::size_t numLanes>
void run (PhaserChannel* const (&channels)[numLanes], const PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, StageRun stages, bool fused) noexcept;
} // namespace PhaserLanes
