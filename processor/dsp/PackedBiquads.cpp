/*
 * Runs second-order filters over sample runs in SIMD lanes, matching IIR::Filter<float> bit for
 * bit. runBiquadLanes places independent filters side by side, four to a 128-bit register or five
 * to eight in one AVX2 register. runBiquadChains places a cascade's stages side by side, each lane
 * one sample behind the lane before it. Both read the designs into aligned per-coefficient arrays
 * at every call, keep the lanes' states in registers for the whole run and store them back into
 * BiquadLanes at the end. On x86 a flag chooses between kernels compiled for AVX2 and for SSE;
 * elsewhere a scalar loop does the same arithmetic.
 */
#include "PackedBiquads.h"

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86)
 #define QUOR_PACKED_X86 1
 #include <immintrin.h>
#else
 #define QUOR_PACKED_X86 0
#endif

#if QUOR_PACKED_X86 && (defined(__GNUC__) || defined(__clang__))
 #define QUOR_TARGET_AVX2 __attribute__ ((target ("avx2")))
 // The kernels must inline into their callers, so that each caller's target, plain SSE or AVX2,
 // decides their encoding.
 #define QUOR_KERNEL inline __attribute__ ((always_inline))
#elif defined(_MSC_VER)
 #define QUOR_TARGET_AVX2
 #define QUOR_KERNEL __forceinline
#else
 #define QUOR_TARGET_AVX2
 #define QUOR_KERNEL inline
#endif

namespace
{
constexpr int maxLanes = BiquadLanes::maxLanes;

/** The lanes' designs, one array per coefficient; unused lanes stay zero. */
struct LaneDesigns
{
    // The arrays are 32-byte aligned and maxLanes wide, so the kernels can load four or eight
    // lanes with aligned loads. Lanes past numLanes stay zero.
    alignas (32) float b0[maxLanes] {}, b1[maxLanes] {}, b2[maxLanes] {}, a1[maxLanes] {}, a2[maxLanes] {};
};

LaneDesigns readDesigns (const IirFilter* const* filters, int numLanes) noexcept
{
    LaneDesigns d;
    for (int i = 0; i < numLanes; ++i)
    {
        const float* c = filters[i]->coefficients->coefficients.begin(); // b0 b1 b2 a1 a2, normalised
        d.b0[i] = c[0];
        d.b1[i] = c[1];
        d.b2[i] = c[2];
        d.a1[i] = c[3];
        d.a2[i] = c[4];
    }
    return d;
}

#if ! QUOR_PACKED_X86
/** One sample through lane i, in the framework's order of operations. */
float scalarStep (BiquadLanes& lanes, const LaneDesigns& d, int i, float x) noexcept
{
    auto& s1 = lanes.s1[(size_t) i];
    auto& s2 = lanes.s2[(size_t) i];
    const float output = (x * d.b0[i]) + s1;
    s1 = ((x * d.b1[i]) - (output * d.a1[i])) + s2;
    s2 = (x * d.b2[i]) - (output * d.a2[i]);
    return output;
}
#else
// The order of operations below is the framework's:
//   y = (x b0) + s1;  s1 = ((x b1) - (y a1)) + s2;  s2 = (x b2) - (y a2).

/** Lane i's input sample n; lanes past the used ones read zero (their
    designs are zero too, so their states stay as they are). */
template <int used>
QUOR_KERNEL __m128 gatherFour (const float* const* in, int n) noexcept
{
    // _mm_load_ss zeroes the upper elements, so with one or two used lanes the rest read 0 without
    // further loads.
    if constexpr (used == 1)
        return _mm_load_ss (in[0] + n);
    else if constexpr (used == 2)
        return _mm_unpacklo_ps (_mm_load_ss (in[0] + n), _mm_load_ss (in[1] + n));
    else
        return _mm_setr_ps (in[0][n], in[1][n], in[2][n], used == 4 ? in[3][n] : 0.0f);
}

template <int used>
QUOR_KERNEL void scatterFour (__m128 y, float* const* out, int n) noexcept
{
    _mm_store_ss (out[0] + n, y);
    if constexpr (used > 1)
        _mm_store_ss (out[1] + n, _mm_shuffle_ps (y, y, 1));
    if constexpr (used > 2)
        _mm_store_ss (out[2] + n, _mm_shuffle_ps (y, y, 2));
    if constexpr (used > 3)
        _mm_store_ss (out[3] + n, _mm_shuffle_ps (y, y, 3));
}

template <int used>
QUOR_KERNEL void runFourLanes (float* s1State, float* s2State, const LaneDesigns& d, int first, const float* const* in,
                   float* const* out, int numSamples) noexcept
{
    // The states stay in registers for the whole run and go back to memory only once, after the
    // last sample.
    const __m128 b0 = _mm_load_ps (d.b0 + first), b1 = _mm_load_ps (d.b1 + first), b2 = _mm_load_ps (d.b2 + first);
    const __m128 a1 = _mm_load_ps (d.a1 + first), a2 = _mm_load_ps (d.a2 + first);
    __m128 s1 = _mm_load_ps (s1State + first), s2 = _mm_load_ps (s2State + first);
    for (int n = 0; n < numSamples; ++n)
    {
        const __m128 x = gatherFour<used> (in, n);
        const __m128 output = _mm_add_ps (_mm_mul_ps (x, b0), s1);
        s1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (x, b1), _mm_mul_ps (output, a1)), s2);
        s2 = _mm_sub_ps (_mm_mul_ps (x, b2), _mm_mul_ps (output, a2));
        scatterFour<used> (output, out, n);
    }
    _mm_store_ps (s1State + first, s1);
    _mm_store_ps (s2State + first, s2);
}

/** Lane k of a skewed chain filters what lane k - 1 gave one step before;
    lane 0 takes x. */
QUOR_KERNEL __m128 chainInput (float x, __m128 previous) noexcept
{
    // The four-byte shift moves lane k - 1's previous output into lane k and drops lane 3's, and
    // lane 0 then takes x. With four stages, at step 3 lane 0 takes sample 3 while lane 3 filters
    // stage 2's output for sample 0.
    return _mm_move_ss (_mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (previous), 4)), _mm_set_ss (x));
}

/** One step of four lanes; where active is clear, a lane keeps its state. */
template <bool masked>
QUOR_KERNEL __m128 chainStep (__m128 in, __m128 active, __m128& s1, __m128& s2, const __m128 (&c)[5]) noexcept
{
    const __m128 output = _mm_add_ps (_mm_mul_ps (in, c[0]), s1);
    const __m128 n1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (in, c[1]), _mm_mul_ps (output, c[3])), s2);
    const __m128 n2 = _mm_sub_ps (_mm_mul_ps (in, c[2]), _mm_mul_ps (output, c[4]));
    if constexpr (masked)
    {
        // Inactive lanes keep their states, so no stage starts early on the zeros of filling or
        // runs past the last sample while draining.
        s1 = _mm_or_ps (_mm_and_ps (active, n1), _mm_andnot_ps (active, s1));
        s2 = _mm_or_ps (_mm_and_ps (active, n2), _mm_andnot_ps (active, s2));
    }
    else
    {
        s1 = n1;
        s2 = n2;
    }
    return output;
}

/** Lane k works on sample step - k; it is active while that sample is in the run. */
QUOR_KERNEL __m128 activeLanes (int step, int numSamples) noexcept
{
    const __m128i sample = _mm_sub_epi32 (_mm_set1_epi32 (step), _mm_setr_epi32 (0, 1, 2, 3));
    const __m128i started = _mm_cmpgt_epi32 (sample, _mm_set1_epi32 (-1));
    // Example: step 4 with numSamples 2 gives samples 4, 3, 2 and 1; only lane 3, on sample 1,
    // lies in 0 to 1 and is active.
    const __m128i notDone = _mm_cmplt_epi32 (sample, _mm_set1_epi32 (numSamples));
    return _mm_castsi128_ps (_mm_and_si128 (started, notDone));
}

template <int lane>
QUOR_KERNEL void storeLane (float* destination, __m128 y) noexcept
{
    _mm_store_ss (destination, lane == 0 ? y : _mm_shuffle_ps (y, y, lane));
}

/** Every chain's cascade in one register, all chains in the same loop, so
    their recurrences overlap in the processor's pipeline. */
template <int numChains, int numStages>
QUOR_KERNEL void runChainLanes (const BiquadChain* chains, int numSamples) noexcept
{
    constexpr int last = numStages - 1;
    __m128 c[numChains][5], s1[numChains], s2[numChains], y[numChains];
    for (int i = 0; i < numChains; ++i)
    {
        // Stages past numStages read as zero designs; only lane last is stored, so their outputs
        // never reach out.
        const auto d = readDesigns (chains[i].stages.data(), numStages);
        const float* rows[] = { d.b0, d.b1, d.b2, d.a1, d.a2 };
        for (int k = 0; k < 5; ++k)
            c[i][k] = _mm_load_ps (rows[k]);
        s1[i] = _mm_load_ps (chains[i].lanes->s1.data());
        s2[i] = _mm_load_ps (chains[i].lanes->s2.data());
        // y starts at zero, so the first shifts feed zeros to lanes 1 to 3, which the mask keeps
        // from touching their states.
        y[i] = _mm_setzero_ps();
    }
    // The last stage finishes sample numSamples - 1 at step numSamples - 1 + last, so the steps
    // run last beyond the input.
    const int numSteps = numSamples + last;

    // Filling and draining the cascade: some lanes have no sample yet or any more.
    auto maskedStep = [&] (int step)
    {
        const __m128 active = activeLanes (step, numSamples);
        for (int i = 0; i < numChains; ++i)
        {
            const __m128 x = chainInput (step < numSamples ? chains[i].in[step] : 0.0f, y[i]);
            y[i] = chainStep<true> (x, active, s1[i], s2[i], c[i]);
            // Lane last first holds a real output at step last, for sample 0, so nothing is stored
            // before then.
            if (step >= last)
                storeLane<last> (chains[i].out + step - last, y[i]);
        }
    };

    int step = 0;
    // The loops run masked steps while the cascade fills, unmasked steps while every lane has a
    // sample, then masked steps to drain it. With numSamples 2 and four stages, steps 0 to 2 fill,
    // the middle loop runs none and steps 3 and 4 drain. The min keeps filling within numSteps
    // when the run is shorter than the cascade.
    for (; step < std::min (last, numSteps); ++step)
        maskedStep (step);
    for (; step < numSamples; ++step)
        for (int i = 0; i < numChains; ++i)
        {
            y[i] = chainStep<false> (chainInput (chains[i].in[step], y[i]), y[i], s1[i], s2[i], c[i]);
            // The output for sample step - last is written after input step has been read, so with
            // out equal to in every write lands on a sample that has already been read.
            storeLane<last> (chains[i].out + step - last, y[i]);
        }
    for (; step < numSteps; ++step)
        maskedStep (step);

    for (int i = 0; i < numChains; ++i)
    {
        _mm_store_ps (chains[i].lanes->s1.data(), s1[i]);
        _mm_store_ps (chains[i].lanes->s2.data(), s2[i]);
    }
}

template <int numChains>
QUOR_KERNEL void runChainsOf (const BiquadChain* chains, int numStages, int numSamples) noexcept
{
    // The stage count becomes a template argument, so the last stage's lane is a constant; the
    // default case serves 4.
    switch (numStages)
    {
        case 1: runChainLanes<numChains, 1> (chains, numSamples); break;
        case 2: runChainLanes<numChains, 2> (chains, numSamples); break;
        case 3: runChainLanes<numChains, 3> (chains, numSamples); break;
        default: runChainLanes<numChains, 4> (chains, numSamples); break;
    }
}

QUOR_KERNEL void runLanesOfFour (BiquadLanes& lanes, const LaneDesigns& d, const float* const* in, float* const* out,
                                 int numLanes, int numSamples) noexcept
{
    // Lanes go in groups of four, and the size of the last group picks a kernel that gathers and
    // scatters only its used lanes: six lanes run as 4, then 2.
    for (int first = 0; first < numLanes; first += 4)
    {
        float* s1 = lanes.s1.data();
        float* s2 = lanes.s2.data();
        switch (std::min (4, numLanes - first))
        {
            case 1: runFourLanes<1> (s1, s2, d, first, in + first, out + first, numSamples); break;
            case 2: runFourLanes<2> (s1, s2, d, first, in + first, out + first, numSamples); break;
            case 3: runFourLanes<3> (s1, s2, d, first, in + first, out + first, numSamples); break;
            default: runFourLanes<4> (s1, s2, d, first, in + first, out + first, numSamples); break;
        }
    }
}

QUOR_KERNEL void runChainsOfAny (const BiquadChain* chains, int numChains, int numStages, int numSamples) noexcept
{
    if (numChains == 2)
        runChainsOf<2> (chains, numStages, numSamples);
    else
        runChainsOf<1> (chains, numStages, numSamples);
}

/** Eight lanes in one AVX2 register: lanes 0 to 3 and 4 to 3 + usedHigh. */
template <int usedHigh>
QUOR_TARGET_AVX2 void runEightLanes (float* s1State, float* s2State, const LaneDesigns& d, const float* const* in,
                                     float* const* out, int numSamples) noexcept
{
    const __m256 b0 = _mm256_load_ps (d.b0), b1 = _mm256_load_ps (d.b1), b2 = _mm256_load_ps (d.b2);
    const __m256 a1 = _mm256_load_ps (d.a1), a2 = _mm256_load_ps (d.a2);
    __m256 s1 = _mm256_load_ps (s1State), s2 = _mm256_load_ps (s2State);
    for (int n = 0; n < numSamples; ++n)
    {
        // _mm256_set_m128 takes the high half first: lanes 4 and up go high, lanes 0 to 3 go low.
        const __m256 x = _mm256_set_m128 (gatherFour<usedHigh> (in + 4, n), gatherFour<4> (in, n));
        const __m256 output = _mm256_add_ps (_mm256_mul_ps (x, b0), s1);
        s1 = _mm256_add_ps (_mm256_sub_ps (_mm256_mul_ps (x, b1), _mm256_mul_ps (output, a1)), s2);
        s2 = _mm256_sub_ps (_mm256_mul_ps (x, b2), _mm256_mul_ps (output, a2));
        scatterFour<4> (_mm256_castps256_ps128 (output), out, n);
        scatterFour<usedHigh> (_mm256_extractf128_ps (output, 1), out + 4, n);
    }
    _mm256_store_ps (s1State, s1);
    _mm256_store_ps (s2State, s2);
}

// The kernels above are compiled twice: for SSE2, which every x86-64 processor
// has, and with AVX2's encodings, whose three operands spare the register
// copies; the arithmetic, and so every result, is the same.
void runLanesSse (BiquadLanes& lanes, const LaneDesigns& d, const float* const* in, float* const* out, int numLanes,
                  int numSamples) noexcept
{
    runLanesOfFour (lanes, d, in, out, numLanes, numSamples);
}

QUOR_TARGET_AVX2 void runLanesAvx2 (BiquadLanes& lanes, const LaneDesigns& d, const float* const* in, float* const* out,
                                    int numLanes, int numSamples) noexcept
{
    float* s1 = lanes.s1.data();
    float* s2 = lanes.s2.data();
    switch (numLanes)
    {
        // Five to eight lanes fit one 256-bit register; one to four still run the four-lane
        // kernel, compiled here with AVX2 encodings.
        case 5: runEightLanes<1> (s1, s2, d, in, out, numSamples); break;
        case 6: runEightLanes<2> (s1, s2, d, in, out, numSamples); break;
        case 7: runEightLanes<3> (s1, s2, d, in, out, numSamples); break;
        case 8: runEightLanes<4> (s1, s2, d, in, out, numSamples); break;
        default: runLanesOfFour (lanes, d, in, out, numLanes, numSamples); break;
    }
}

void runChainsSse (const BiquadChain* chains, int numChains, int numStages, int numSamples) noexcept
{
    runChainsOfAny (chains, numChains, numStages, numSamples);
}

QUOR_TARGET_AVX2 void runChainsAvx2 (const BiquadChain* chains, int numChains, int numStages, int numSamples) noexcept
{
    runChainsOfAny (chains, numChains, numStages, numSamples);
}

// Asked once at start-up, straight from the processor: the framework's query
// reads system files, which is no work for static initialisation.
bool processorHasAvx2() noexcept
{
 #if defined(__GNUC__) || defined(__clang__)
    // __builtin_cpu_init has to run before __builtin_cpu_supports when the query runs during
    // static initialisation, as it does here.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
 #else
    return juce::SystemStats::hasAVX2();
 #endif
}

// Set once during static initialisation; useAvx2 starts from it and can only be turned off or back
// to it.
const bool hasAvx2 = processorHasAvx2();
bool useAvx2 = hasAvx2;
#endif
} // namespace

void enablePackedAvx2 ([[maybe_unused]] bool shouldUse) noexcept
{
#if QUOR_PACKED_X86
    // Combining the request with hasAvx2 keeps AVX2 off on a processor without it, whatever the
    // caller asks.
    useAvx2 = shouldUse && hasAvx2;
#endif
}

void runBiquadChains (const BiquadChain* chains, int numChains, int numStages, int numSamples) noexcept
{
    jassert (numChains <= 2 && numStages >= 1 && numStages <= 4);
    // With no chains nothing runs, also in builds where the assertion is compiled out.
    if (numChains < 1)
        return;
#if QUOR_PACKED_X86
    if (useAvx2)
        runChainsAvx2 (chains, numChains, numStages, numSamples);
    else
        runChainsSse (chains, numChains, numStages, numSamples);
#else
    // Without SIMD each stage runs over the whole run before the next stage starts. Stage 0 reads
    // in, and each later stage reads the previous stage's output from out, using lane i's state
    // for stage i.
    for (int c = 0; c < numChains; ++c)
    {
        const auto d = readDesigns (chains[c].stages.data(), numStages);
        for (int i = 0; i < numStages; ++i)
            for (int n = 0; n < numSamples; ++n)
                chains[c].out[n] = scalarStep (*chains[c].lanes, d, i, i == 0 ? chains[c].in[n] : chains[c].out[n]);
    }
#endif
}

void runBiquadLanes (BiquadLanes& lanes, const IirFilter* const* filters, const float* const* in, float* const* out,
                     int numLanes, int numSamples) noexcept
{
    jassert (numLanes <= maxLanes);
    if (numLanes < 1)
        return;
    const auto d = readDesigns (filters, numLanes);

#if QUOR_PACKED_X86
    if (useAvx2)
        runLanesAvx2 (lanes, d, in, out, numLanes, numSamples);
    else
        runLanesSse (lanes, d, in, out, numLanes, numSamples);
#else
    // Scalar fallback: one lane after another, with the same arithmetic as the SIMD kernels.
    for (int i = 0; i < numLanes; ++i)
        for (int n = 0; n < numSamples; ++n)
            out[i][n] = scalarStep (lanes, d, i, in[i][n]);
#endif
}
