#include "PhaserLanes.h"

#include "PhaserChannel.h"

#include <cstdint>
#include <immintrin.h>

namespace
{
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

    static __m128d load (const double* p) noexcept
    {
        if constexpr (numLanes == 2)
            return _mm_load_pd (p);
        else
            return _mm_load_sd (p);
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
    static __m128d gatherExact (PhaserChannel* const (&channels)[numLanes], Field field) noexcept
    {
        if constexpr (numLanes == 2)
            return _mm_setr_pd (field (*channels[0]), field (*channels[1]));
        else
            return _mm_set_sd (field (*channels[0]));
    }

    template <typename Field>
    static void scatter (__m128 v, PhaserChannel* const (&channels)[numLanes], Field field) noexcept
    {
        field (*channels[0]) = _mm_cvtss_f32 (v);
        if constexpr (numLanes == 2)
            field (*channels[1]) = _mm_cvtss_f32 (_mm_shuffle_ps (v, v, 1));
    }

    template <typename Field>
    static void scatter (__m128d v, PhaserChannel* const (&channels)[numLanes], Field field) noexcept
    {
        field (*channels[0]) = _mm_cvtsd_f64 (v);
        if constexpr (numLanes == 2)
            field (*channels[1]) = _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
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

/** The double-precision arithmetic of the chain: with fused multiply-adds where the processor
    has them, which round once instead of twice and take one step less in the chain. */
template <bool fused>
struct Exact;

template <>
struct Exact<false>
{
    static __m128d mulAdd (__m128d a, __m128d b, __m128d c) noexcept
    {
        return _mm_add_pd (_mm_mul_pd (a, b), c);
    }

    static __m128d twiceMinus (__m128d y, __m128d s) noexcept
    {
        return _mm_sub_pd (_mm_add_pd (y, y), s);
    }
};

template <>
struct Exact<true>
{
    __attribute__ ((target ("avx,fma"))) static __m128d mulAdd (__m128d a, __m128d b, __m128d c) noexcept
    {
        return _mm_fmadd_pd (a, b, c);
    }

    // 2 · y is exact, so this rounds as the two operations do.
    __attribute__ ((target ("avx,fma"))) static __m128d twiceMinus (__m128d y, __m128d s) noexcept
    {
        return _mm_fmsub_pd (y, _mm_set1_pd (2.0), s);
    }
};

/** PhaserChannel::ExactOnePole's step, lane by lane. */
struct ExactLaneFilter
{
    __m128d inputWeight, stateWeight, state;

    template <bool fused>
    __m128d step (__m128d x) noexcept
    {
        const __m128d y = Exact<fused>::mulAdd (inputWeight, x, _mm_mul_pd (stateWeight, state));
        state = Exact<fused>::twiceMinus (y, state);
        return y;
    }
};

/** The feedback shaper's interpolation in double, lane by lane. The position comes straight
    from the chain's last output in one multiply-add, its scale with the feedback amount worked
    out beforehand, and the bounds are applied to the position; one load brings an entry and its
    step to the next. */
struct LaneTable
{
    const double* entriesAndSteps[2];
    // The position less one half, with its bounds, and the scale applied to the last output.
    __m128d scale, offsetLessHalf, lowest, highest;

    template <std::size_t numLanes, bool fused>
    __m128d lookup (__m128d lastOutput, __m128d amountTimesScale) const noexcept
    {
        // max and min keep their second operand for NaN, so NaN lands on the low end.
        __m128d q = Exact<fused>::mulAdd (lastOutput, amountTimesScale, offsetLessHalf);
        q = _mm_min_pd (_mm_max_pd (q, lowest), highest);

        // Adding 1.5 · 2^52 rounds q to a whole number and leaves it in the low bits, which
        // saves the conversion to an integer in the chain. q less one half rounds down to the
        // position's whole part, or to one below it when the position is whole, where t = 1
        // reads the same point of the same segment.
        const __m128d magic = _mm_set1_pd (6755399441055744.0);
        const __m128d rounded = _mm_add_pd (q, magic);
        const __m128i bits = _mm_castpd_si128 (rounded);
        const __m128d t = _mm_add_pd (_mm_sub_pd (q, _mm_sub_pd (rounded, magic)), _mm_set1_pd (0.5));

        const auto pairAt = [] (const double* v, __m128i lane)
        { return _mm_load_pd (v + 2 * static_cast<std::uint32_t> (_mm_cvtsi128_si32 (lane))); };
        const __m128d first = pairAt (entriesAndSteps[0], bits);
        __m128d second = _mm_setzero_pd();
        if constexpr (numLanes == 2)
            second = pairAt (entriesAndSteps[1], _mm_shuffle_epi32 (bits, 2));

        const __m128d entries = _mm_unpacklo_pd (first, second);
        const __m128d steps = _mm_unpackhi_pd (first, second);
        return Exact<fused>::mulAdd (t, steps, entries);
    }
};

/** How the stage enables take part in a run: still fading (or settled apart), or settled at
    one value, each lane its own. */
enum class Enables
{
    fading,
    settledAlike
};

/** What a slot's output takes from its input, its state and the feedback. */
struct SlotWeights
{
    __m128d through, state, feedback;
};

// fixedLive and fixedFeedbackStage, when positive, fix the slot loop at compile time, so that
// it unrolls and its states stay in registers.
template <std::size_t numLanes, int fixedLive, int fixedFeedbackStage, bool fused>
struct Recursion
{
    using X = Exact<fused>;
    using L = Lanes<numLanes>;
    static constexpr int maxStages = PhaserChannel::numStages;

    LaneFilter antiAlias, dcBlocker, clipInput, clipSmoother;
    ExactLaneFilter outputHighPass, outputLowPass;
    LaneTable table;
    __m128d lastOutput;
    __m128d stageState[maxStages];
    __m128 enable[maxStages]{}, enablePole[maxStages]{}, enableOneMinusPole[maxStages]{}, enableTarget[maxStages]{};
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
    static ExactLaneFilter loadFilter (PhaserChannel* const (&channels)[numLanes], Filter filter, double) noexcept
    {
        ExactLaneFilter f;
        f.inputWeight = L::gatherExact (channels, [&] (PhaserChannel& c) -> double&
                                        { return filter (c).inputWeight; });
        f.stateWeight = L::gatherExact (channels, [&] (PhaserChannel& c) -> double&
                                        { return filter (c).stateWeight; });
        f.state = L::gatherExact (channels, [&] (PhaserChannel& c) -> double&
                                  { return filter (c).state; });
        return f;
    }

    template <typename Filter>
    static void storeFilter (const LaneFilter& f, PhaserChannel* const (&channels)[numLanes], Filter filter) noexcept
    {
        L::scatter (f.state, channels, [&] (PhaserChannel& c) -> float&
                    { return filter (c).state; });
    }

    template <typename Filter>
    static void storeFilter (const ExactLaneFilter& f, PhaserChannel* const (&channels)[numLanes], Filter filter) noexcept
    {
        L::scatter (f.state, channels, [&] (PhaserChannel& c) -> double&
                    { return filter (c).state; });
    }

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
    }

    template <typename Visit>
    void visitExactFilters (Visit&& visit) noexcept
    {
        visit (outputHighPass, [] (PhaserChannel& c) -> PhaserChannel::ExactOnePole&
               { return c.chain.outputHighPass; });
        visit (outputLowPass, [] (PhaserChannel& c) -> PhaserChannel::ExactOnePole&
               { return c.chain.outputLowPass; });
    }

    Recursion (PhaserChannel* const (&channels)[numLanes], int liveStages) noexcept :
        live (fixedLive > 0 ? fixedLive : liveStages),
        feedbackStage (fixedFeedbackStage > 0 ? fixedFeedbackStage : channels[0]->feedbackStage)
    {
        visitFilters ([&] (LaneFilter& f, auto filter)
                      { f = loadFilter (channels, filter); });
        visitExactFilters ([&] (ExactLaneFilter& f, auto filter)
                           { f = loadFilter (channels, filter, 0.0); });

        for (std::size_t c = 0; c < numLanes; ++c)
            table.entriesAndSteps[c] = channels[c]->feedbackShaper->entriesAndSteps.data();
        table.scale = L::gatherExact (channels, [] (PhaserChannel& c)
                                      { return c.feedbackShaper->exactIndexScale(); });
        table.offsetLessHalf = L::gatherExact (channels, [] (PhaserChannel& c)
                                               { return -c.feedbackShaper->inputMin * c.feedbackShaper->exactIndexScale() - 0.5; });
        table.lowest = _mm_set1_pd (-0.5);
        table.highest = L::gatherExact (channels, [] (PhaserChannel& c)
                                        { return static_cast<double> (c.feedbackShaper->size - 1) - 0.5; });

        lastOutput = L::gatherExact (channels, [] (PhaserChannel& c) -> double&
                                     { return c.chain.lastOutput; });

        for (int i = 0; i < live; ++i)
        {
            const auto slot = static_cast<size_t> (i);
            stageState[i] = L::gatherExact (channels, [slot] (PhaserChannel& c) -> double&
                                            { return c.chain.stageStates[slot]; });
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

    void storeTo (PhaserChannel* const (&channels)[numLanes]) noexcept
    {
        visitFilters ([&] (LaneFilter& f, auto filter)
                      { storeFilter (f, channels, filter); });
        visitExactFilters ([&] (ExactLaneFilter& f, auto filter)
                           { storeFilter (f, channels, filter); });

        L::scatter (lastOutput, channels, [] (PhaserChannel& c) -> double&
                    { return c.chain.lastOutput; });

        for (int i = 0; i < live; ++i)
        {
            const auto slot = static_cast<size_t> (i);
            L::scatter (stageState[i], channels, [slot] (PhaserChannel& c) -> double&
                        { return c.chain.stageStates[slot]; });
            L::scatter (enable[i], channels, [slot] (PhaserChannel& c) -> float&
                        { return c.stageEnable[slot].current; });
        }
    }

    template <Enables enables>
    void process (const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples) noexcept
    {
        const __m128 one = _mm_set1_ps (1.0f);
        const __m128 signBit = _mm_set1_ps (-0.0f);
        const __m128d exactOne = _mm_set1_pd (1.0);
        const int slots = fixedLive > 0 ? fixedLive : live;
        const int feedbackSlot = fixedFeedbackStage > 0 ? fixedFeedbackStage : feedbackStage;

        // An enable e mixes a slot's input m into its all-pass output ap as (1 − e) · m + e · ap.
        // Written out with ap = a · v + b · s, the slot's output is (1 − e + e · a) · m + e · b · s
        // (+ e · a · f at the feedback slot), so from its input to its output only one product
        // and one sum stand in the chain. Settled enables give the three weights once per sample.
        const __m128d settled = _mm_cvtps_pd (enable[0]);
        const __m128d settledComplement = _mm_sub_pd (exactOne, settled);

        for (int n = 0; n < numSamples; ++n)
        {
            const int at = n * static_cast<int> (numLanes);
            const __m128 xg = L::load (in.gained + at);
            const __m128 a = antiAlias.step (L::load (in.saturated + at));
            const __m128 d = _mm_sub_ps (a, dcBlocker.step (a));

            const __m128 p = clipInput.step (d);
            const __m128 q = clipSmoother.step (_mm_div_ps (p, _mm_add_ps (one, _mm_andnot_ps (signBit, p))));

            // The feedback is the one thing that waits for the previous sample: the lookup and
            // one product and one sum per slot after it, while every product with a state is
            // made beside them.
            const __m128d amountTimesScale = _mm_mul_pd (_mm_cvtps_pd (L::load (in.feedbackAmount + at)), table.scale);
            const __m128d f = table.template lookup<numLanes, fused> (lastOutput, amountTimesScale);

            __m128d m = _mm_cvtps_pd (_mm_add_ps (_mm_mul_ps (d, _mm_set1_ps (0.63f)), _mm_mul_ps (q, _mm_set1_ps (0.37f))));

            const __m128d inputWeight = L::load (in.inputWeight + at);
            const __m128d stateWeight = L::load (in.stateWeight + at);
            const auto weightsFor = [&] (__m128d e, __m128d complement)
            {
                const __m128d enabledInput = _mm_mul_pd (e, inputWeight);
                return SlotWeights{ X::mulAdd (e, inputWeight, complement), _mm_mul_pd (e, stateWeight), enabledInput };
            };
            SlotWeights weights{};
            if constexpr (enables == Enables::settledAlike)
                weights = weightsFor (settled, settledComplement);

            for (int i = 0; i < slots; ++i)
            {
                if constexpr (enables == Enables::fading)
                {
                    enable[i] = _mm_add_ps (_mm_mul_ps (enablePole[i], enable[i]), _mm_mul_ps (enableOneMinusPole[i], enableTarget[i]));
                    const __m128d e = _mm_cvtps_pd (enable[i]);
                    weights = weightsFor (e, _mm_sub_pd (exactOne, e));
                }

                const bool fed = i == feedbackSlot;
                const __m128d v = fed ? _mm_add_pd (m, f) : m;
                const __m128d ap = X::mulAdd (inputWeight, v, _mm_mul_pd (stateWeight, stageState[i]));
                __m128d out = X::mulAdd (weights.through, m, _mm_mul_pd (weights.state, stageState[i]));
                if (fed)
                    out = X::mulAdd (weights.feedback, f, out);

                stageState[i] = _mm_sub_pd (_mm_add_pd (ap, v), stageState[i]);
                m = out;
            }

            lastOutput = m;

            const __m128d o = _mm_mul_pd (_mm_add_pd (_mm_cvtps_pd (xg), m), _mm_set1_pd (0.5));
            const __m128d h = _mm_sub_pd (o, outputHighPass.template step<fused> (o));
            const __m128d y = outputLowPass.template step<fused> (h);
            L::store (outputs, n, _mm_cvtpd_ps (_mm_mul_pd (y, _mm_cvtps_pd (L::load (in.outputGain + at)))));
        }
    }
};

template <std::size_t numLanes, int fixedLive, int fixedFeedbackStage, bool fused>
inline void runWith (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    Recursion<numLanes, fixedLive, fixedFeedbackStage, fused> recursion (channels, stages.live);
    if (stages.enablesSettledAlike)
        recursion.template process<Enables::settledAlike> (in, outputs, numSamples);
    else
        recursion.template process<Enables::fading> (in, outputs, numSamples);
    recursion.storeTo (channels);
}

template <std::size_t numLanes, bool fused>
inline void runAny (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    // The circuit model's four slots with the feedback at the second get their own loop.
    if (stages.live == 4 && channels[0]->feedbackStage == 1)
        runWith<numLanes, 4, 1, fused> (channels, in, outputs, numSamples, stages);
    else
        runWith<numLanes, 0, 0, fused> (channels, in, outputs, numSamples, stages);
}

// The same code in the three-operand AVX encoding, which spares the register copies, and with
// the double-precision multiply-adds fused. The single-precision steps before the chain stay
// unfused, so they round as the circuit's own steps do on every processor.
template <std::size_t numLanes>
__attribute__ ((target ("avx,fma"), flatten)) void runFma (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    runAny<numLanes, true> (channels, in, outputs, numSamples, stages);
}

template <std::size_t numLanes>
__attribute__ ((flatten)) void runSse2 (PhaserChannel* const (&channels)[numLanes], const PhaserLanes::PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, PhaserLanes::StageRun stages) noexcept
{
    runAny<numLanes, false> (channels, in, outputs, numSamples, stages);
}

} // namespace

namespace PhaserLanes
{
bool processorFuses() noexcept
{
    static const bool fuses = __builtin_cpu_supports ("avx") && __builtin_cpu_supports ("fma");
    return fuses;
}

template <std::size_t numLanes>
void run (PhaserChannel* const (&channels)[numLanes], const PerSample<numLanes>& in, float* const (&outputs)[numLanes], int numSamples, StageRun stages, bool fused) noexcept
{
    if (numSamples <= 0)
        return;

    if (fused)
        runFma<numLanes> (channels, in, outputs, numSamples, stages);
    else
        runSse2<numLanes> (channels, in, outputs, numSamples, stages);
}

template void run<1> (PhaserChannel* const (&)[1], const PerSample<1>&, float* const (&)[1], int, StageRun, bool) noexcept;
template void run<2> (PhaserChannel* const (&)[2], const PerSample<2>&, float* const (&)[2], int, StageRun, bool) noexcept;
} // namespace PhaserLanes
