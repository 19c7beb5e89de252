/*
 * Runs the recursive part of one or two channels, one channel to a vector lane. run picks an
 * instruction encoding, runAny picks a fixed or a general slot loop, and runWith copies the
 * channels' memories into a Recursion, processes the samples and copies the memories back. Between
 * those two copies the channels hold stale state, so nothing else may read or change them until
 * run returns. The inputs are interleaved rows worked out beforehand, while each lane's output
 * goes to its own buffer.
 */
#include "PhaserLanes.h"

#include "PhaserChannel.h"

#include <emmintrin.h>

namespace
{
// Moves values between memory and the low numLanes lanes. The lanes above are zero after a load or
// gather and ignored by scatter and store, so the same arithmetic serves one channel or two.
template <std::size_t numLanes>
struct Lanes
{
    static_assert (numLanes == 1 || numLanes == 2);

    // Neither load needs 16-byte alignment. It matters because with two lanes sample 1 starts 8
    // bytes into its row.
    static __m128 load (const float* p) noexcept
    {
        if constexpr (numLanes == 2)
            return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p)));
        else
            return _mm_load_ss (p);
    }

    // The field may return a plain value here, whereas scatter needs a reference into the channel
    // to write through.
    template <typename Field>
    static __m128 gather (PhaserChannel* const (&channels)[numLanes], Field field) noexcept
    {
        if constexpr (numLanes == 2)
            return _mm_setr_ps (field (*channels[0]), field (*channels[1]), 0.0f, 0.0f);
        else
            return _mm_set_ss (field (*channels[0]));
    }

    template <typename Field>
    static void scatter (__m128 v, PhaserChannel* const (&channels)[numLanes], Field field) noexcept
    {
        field (*channels[0]) = _mm_cvtss_f32 (v);
        if constexpr (numLanes == 2)
            field (*channels[1]) = _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
    }

    static void store (float* const (&outputs)[numLanes], int n, __m128 v) noexcept
    {
        _mm_store_ss (outputs[0] + n, v);
        if constexpr (numLanes == 2)
            _mm_store_ss (outputs[1] + n, _mm_shuffle_ps (v, v, 1));
    }
};

/** OnePoleTpt's step, lane by lane. */
struct LaneFilter
{
    // Unused lanes gather a g of 0, so they divide by a gPlusOne of 1 and not by 0.
    __m128 g, gPlusOne, state;

    // Solves the implicit low-pass equation for y, then moves the state to 2y - state. With g = 1,
    // state = 0 and a constant x = 1, the first step gives y = 0.5 and state = 1, the second y = 1
    // with the state staying at 1. Once settled, the output equals the input.
    __m128 step (__m128 x) noexcept
    {
        const __m128 y = _mm_div_ps (_mm_add_ps (_mm_mul_ps (x, g), state), gPlusOne);
        state = _mm_sub_ps (_mm_add_ps (y, y), state);
        return y;
    }
};

/** DiodeClipperTable::lookup, lane by lane; the zero after the table's last entry stands in
    for its bounds check. */
struct LaneTable
{
    // Only the first numLanes pointers are set.
    const float* values[2];
    __m128 low, high, positionScale;

    template <std::size_t numLanes>
    __m128 lookup (__m128 u) const noexcept
    {
        // max and min keep their second operand for NaN, as the scalar comparisons do.
        u = _mm_min_ps (_mm_max_ps (u, low), high);
        // Position in table steps above the lowest input. A position of 2.25 gives index 2 and t =
        // 0.25, so the result is 0.75 times entry 2 plus 0.25 times entry 3.
        const __m128 p = _mm_mul_ps (_mm_sub_ps (u, low), positionScale);
        // The clamp keeps u from falling below low, so truncation rounds down here. It also has to
        // come before the conversion, because the index goes straight into a memory read.
        const __m128i i0 = _mm_cvttps_epi32 (p);
        const __m128 t = _mm_sub_ps (p, _mm_cvtepi32_ps (i0));

        // Each lane's neighbouring pair arrives with one load.
        const auto pairAt = [] (const float* v, int i)
        { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (v + i))); };
        __m128 pairs = pairAt (values[0], _mm_cvtsi128_si32 (i0));
        if constexpr (numLanes == 2)
            pairs = _mm_unpacklo_ps (pairs, pairAt (values[1], _mm_cvtsi128_si32 (_mm_shuffle_epi32 (i0, 1))));
        else
            pairs = _mm_unpacklo_ps (pairs, pairs);

        // With two lanes the order is now a0 b0 a1 b1, so the low half holds both lower neighbours
        // and movehl brings both upper ones down beside them. A single lane is unpacked with
        // itself to reach the same layout.
        const __m128 lower = pairs;
        const __m128 upper = _mm_movehl_ps (pairs, pairs);
        return _mm_add_ps (_mm_mul_ps (_mm_sub_ps (_mm_set1_ps (1.0f), t), lower), _mm_mul_ps (t, upper));
    }
};

// fixedLive and fixedFeedbackStage, when positive, fix the slot loop at compile time, so that
// it unrolls and its states stay in registers.
template <std::size_t numLanes, int fixedLive, int fixedFeedbackStage>
struct Recursion
{
    using L = Lanes<numLanes>;
    static constexpr int maxStages = PhaserChannel::numStages;

    LaneFilter antiAlias, dcBlocker, clipInput, clipSmoother, outputHighPass, outputLowPass;
    LaneTable table;
    __m128 lastOutput;
    // Working copies of the slots' smoothers and integrators. Only the first live entries are
    // filled, so each loop over them must stop at live.
    __m128 stageState[maxStages], enable[maxStages], enablePole[maxStages], enableOneMinusPole[maxStages], enableTarget[maxStages];
    int live, feedbackStage;

    template <typename Filter>
    static LaneFilter loadFilter (PhaserChannel* const (&channels)[numLanes], Filter filter) noexcept
    {
        LaneFilter f;
        f.g = L::gather (channels, [&] (PhaserChannel& c) -> float&
                         { return filter (c).g; });
        f.gPlusOne = _mm_add_ps (f.g, _mm_set1_ps (1.0f));
        f.state = L::gather (channels, [&] (PhaserChannel& c) -> float&
                             { return filter (c).state; });
        return f;
    }

    template <typename Filter>
    static void storeFilter (const LaneFilter& f, PhaserChannel* const (&channels)[numLanes], Filter filter) noexcept
    {
        L::scatter (f.state, channels, [&] (PhaserChannel& c) -> float&
                    { return filter (c).state; });
    }

    // The one list that pairs each working filter with its counterpart in the channel. The
    // constructor loads through it and storeTo saves through it, so a filter added here is covered
    // both ways.
    template <typename Visit>
    void visitFilters (Visit&& visit) noexcept
    {
        visit (antiAlias, [] (PhaserChannel& c) -> OnePoleTpt&
               { return c.inputSaturator.antiAliasFilter; });
        visit (dcBlocker, [] (PhaserChannel& c) -> OnePoleTpt&
               { return c.dcBlocker; });
        visit (clipInput, [] (PhaserChannel& c) -> OnePoleTpt&
               { return c.clipInputFilter; });
        visit (clipSmoother, [] (PhaserChannel& c) -> OnePoleTpt&
               { return c.clipSmoother; });
        visit (outputHighPass, [] (PhaserChannel& c) -> OnePoleTpt&
               { return c.outputHighPass; });
        visit (outputLowPass, [] (PhaserChannel& c) -> OnePoleTpt&
               { return c.outputLowPass; });
    }

    // A template argument of 0 means that the value is taken at run time, so a feedback slot of 0
    // can't be fixed at compile time. The slot is read from the first channel alone and applied to
    // both lanes.
    Recursion (PhaserChannel* const (&channels)[numLanes], int liveStages) noexcept :
        live (fixedLive > 0 ? fixedLive : liveStages),
        feedbackStage (fixedFeedbackStage > 0 ? fixedFeedbackStage : channels[0]->feedbackStage)
    {
        visitFilters ([&] (LaneFilter& f, auto filter)
                      { f = loadFilter (channels, filter); });

        for (std::size_t c = 0; c < numLanes; ++c)
            table.values[c] = channels[c]->feedbackShaper->values.data();
        table.low = L::gather (channels, [] (PhaserChannel& c)
                               { return c.feedbackShaper->lowestInput(); });
        table.high = L::gather (channels, [] (PhaserChannel& c)
                                { return c.feedbackShaper->highestInput(); });
        table.positionScale = L::gather (channels, [] (PhaserChannel& c)
                                         { return c.feedbackShaper->indexScale(); });

        lastOutput = L::gather (channels, [] (PhaserChannel& c) -> float&
                                { return c.lastOutput; });

        for (int i = 0; i < live; ++i)
        {
            const auto slot = static_cast<size_t> (i);
            stageState[i] = L::gather (channels, [slot] (PhaserChannel& c) -> float&
                                       { return c.stages[slot].integrator.state; });
            enable[i] = L::gather (channels, [slot] (PhaserChannel& c) -> float&
                                   { return c.stageEnable[slot].current; });
            enablePole[i] = L::gather (channels, [slot] (PhaserChannel& c) -> float&
                                       { return c.stageEnable[slot].pole; });
            enableOneMinusPole[i] = L::gather (channels, [slot] (PhaserChannel& c) -> float&
                                               { return c.stageEnable[slot].oneMinusPole; });
            enableTarget[i] = L::gather (channels, [slot] (PhaserChannel& c) -> float&
                                         { return c.stageEnable[slot].target; });
        }
    }

    // Writes back what process changed: filter states, slot states, enables and the last output.
    // Poles, targets and the filters' own gains are only read during a run and need no return
    // trip.
    void storeTo (PhaserChannel* const (&channels)[numLanes], const float* lastStageGain) noexcept
    {
        visitFilters ([&] (LaneFilter& f, auto filter)
                      { storeFilter (f, channels, filter); });

        L::scatter (lastOutput, channels, [] (PhaserChannel& c) -> float&
                    { return c.lastOutput; });

        // All live slots share one gain per sample, so the last sample's gain is what each
        // integrator is left with.
        const __m128 g = L::load (lastStageGain);
        for (int i = 0; i < live; ++i)
        {
            const auto slot = static_cast<size_t> (i);
            L::scatter (stageState[i], channels, [slot] (PhaserChannel& c) -> float&
                        { return c.stages[slot].integrator.state; });
            L::scatter (enable[i], channels, [slot] (PhaserChannel& c) -> float&
                        { return c.stageEnable[slot].current; });
            L::scatter (g, channels, [slot] (PhaserChannel& c) -> float&
                        { return c.stages[slot].integrator.g; });
        }
    }

    // The flag is a template argument so that the slot loop carries no test for it. When it is
    // true, the enables keep the values they were loaded with.
    template <bool enablesAtRest>
    void process (const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples) noexcept
    {
        const __m128 one = _mm_set1_ps (1.0f);
        const __m128 signBit = _mm_set1_ps (-0.0f);

        for (int n = 0; n < numSamples; ++n)
        {
            // Rows are interleaved: with two lanes, sample 3 sits at index 6 for the first channel
            // and 7 for the second.
            const int at = n * static_cast<int> (numLanes);
            const __m128 xg = L::load (in.gained + at);
            const __m128 a = antiAlias.step (L::load (in.saturated + at));
            // Subtracting the low-passed signal leaves the high-pass part, which removes the
            // constant offset.
            const __m128 d = _mm_sub_ps (a, dcBlocker.step (a));

            const __m128 p = clipInput.step (d);
            // Soft clipping by p / (1 + |p|), where the andnot clears the sign bit to give |p|. An
            // input of 3 becomes 0.75 and -3 becomes -0.75, so the result stays within 1 in
            // magnitude for finite input.
            const __m128 q = clipSmoother.step (_mm_div_ps (p, _mm_add_ps (one, _mm_andnot_ps (signBit, p))));

            // lastOutput still holds the previous sample's value here. That one-sample delay lets
            // the feedback be computed before the slots it feeds into.
            const __m128 f = table.template lookup<numLanes> (_mm_mul_ps (lastOutput, L::load (in.feedbackAmount + at)));

            __m128 m = _mm_add_ps (_mm_mul_ps (d, _mm_set1_ps (0.63f)), _mm_mul_ps (q, _mm_set1_ps (0.37f)));

            const __m128 g = L::load (in.stageGain + at);
            const __m128 gPlusOne = _mm_add_ps (g, one);
            const int slots = fixedLive > 0 ? fixedLive : live;
            for (int i = 0; i < slots; ++i)
            {
                // The feedback goes into v alone and not into m, so it reaches the output only
                // through this slot's all-pass branch and fades with the slot's enable.
                const __m128 v = i == (fixedFeedbackStage > 0 ? fixedFeedbackStage : feedbackStage) ? _mm_add_ps (m, f) : m;
                const __m128 l = _mm_div_ps (_mm_add_ps (_mm_mul_ps (v, g), stageState[i]), gPlusOne);
                stageState[i] = _mm_sub_ps (_mm_add_ps (l, l), stageState[i]);
                // Twice the low-pass minus the input makes the all-pass: a constant input passes
                // unchanged, while a very fast one comes out inverted. The terms are added in this
                // order because regrouping them can change the rounding.
                const __m128 ap = _mm_add_ps (_mm_sub_ps (l, v), l);
                if constexpr (! enablesAtRest)
                    enable[i] = _mm_add_ps (_mm_mul_ps (enablePole[i], enable[i]), _mm_mul_ps (enableOneMinusPole[i], enableTarget[i]));
                const __m128 e = enable[i];
                // Crossfades between bypass and all-pass. With m = 1, ap = -1 and e = 0.25 the
                // slot passes on 0.5; at e = 0 it hands m through untouched.
                m = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (one, e), m), _mm_mul_ps (e, ap));
            }

            lastOutput = m;

            // Equal parts of the gained input and the last slot's output. Where the slots have
            // turned the phase by half a cycle the two cancel, which forms the notches.
            const __m128 o = _mm_mul_ps (_mm_add_ps (xg, m), _mm_set1_ps (0.5f));
            const __m128 h = _mm_sub_ps (o, outputHighPass.step (o));
            const __m128 y = outputLowPass.step (h);
            L::store (outputs, n, _mm_mul_ps (y, L::load (in.outputGain + at)));
        }
    }
};

template <std::size_t numLanes, int fixedLive, int fixedFeedbackStage>
inline void runWith (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    Recursion<numLanes, fixedLive, fixedFeedbackStage> recursion (channels, stages.live);
    if (stages.enablesAtRest)
        recursion.template process<true> (in, outputs, numSamples);
    else
        recursion.template process<false> (in, outputs, numSamples);
    // The last sample's gain starts at (numSamples - 1) * numLanes, for example 126 for 64 samples
    // in two lanes. This needs at least one sample, which run makes sure of.
    recursion.storeTo (channels, in.stageGain + (numSamples - 1) * static_cast<int> (numLanes));
}

template <std::size_t numLanes>
inline void runAny (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    // The circuit model's four slots with the feedback at the second get their own loop.
    if (stages.live == 4 && channels[0]->feedbackStage == 1)
        runWith<numLanes, 4, 1> (channels, in, outputs, numSamples, stages);
    else
        runWith<numLanes, 0, 0> (channels, in, outputs, numSamples, stages);
}

// The same code with the three-operand AVX encoding of the same SSE operations, which spares
// the register copies; no fused multiply-adds, so every result is the same.
template <std::size_t numLanes>
__attribute__ ((target ("avx"), flatten)) void runAvx (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    runAny<numLanes> (channels, in, outputs, numSamples, stages);
}

template <std::size_t numLanes>
__attribute__ ((flatten)) void runSse2 (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    runAny<numLanes> (channels, in, outputs, numSamples, stages);
}

// Tested once during static initialisation. Before that it reads false, which merely selects the
// SSE2 path.
const bool haveAvx = __builtin_cpu_supports ("avx");
} // namespace

namespace PhaserLanes
{
template <std::size_t numLanes>
void run (PhaserChannel* const (&channels)[numLanes], const PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, StageRun stages) noexcept
{
    // numSamples must also not exceed maxRun, the number of samples each input row has room for.
    if (numSamples <= 0)
        return;

    if (haveAvx)
        runAvx<numLanes> (channels, in, outputs, numSamples, stages);
    else
        runSse2<numLanes> (channels, in, outputs, numSamples, stages);
}

// The template's body is visible only in this source file, so the two lane counts that callers can
// link to are instantiated here.
template void run<1> (PhaserChannel* const (&)[1], const PerSample<1>&, float* const (&)[1], int, StageRun) noexcept;
template void run<2> (PhaserChannel* const (&)[2], const PerSample<2>&, float* const (&)[2], int, StageRun) noexcept;
} // namespace PhaserLanes
