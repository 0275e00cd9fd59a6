#pragma once

#include "FilterBank.h"

/** Runs numLanes (up to 8; none does nothing) independent second-order
    filters over numSamples: lane i filters in[i] into out[i] (the same pointer filters in place) with
    the current design of filters[i]. Each lane computes exactly what the
    framework's IIR::Filter<float> computes for the same samples, in the same
    order of operations, so the results are equal bit for bit; designs are
    read at every call, so an adopted design takes effect at the next call,
    with the lane's state kept. Every design must be second order. Uses AVX2
    where the processor has it, SSE otherwise. Real-time safe. */
void runBiquadLanes (BiquadLanes& lanes, const IirFilter* const* filters, const float* const* in, float* const* out,
                     int numLanes, int numSamples) noexcept;

/** One channel's cascade for runBiquadChains: in goes through stages[0], then
    stages[1] and so on into out (out may be in). */
struct BiquadChain
{
    BiquadLanes* lanes;
    std::array<const IirFilter*, 4> stages;
    const float* in;
    float* out;
};

/** Runs the cascades of one or two channels (none does nothing), each of
    numStages (1 to 4) second-order filters, over numSamples. A cascade's stages run side by side
    in vector lanes, each one sample behind the one before it, and the
    channels' cascades run in the same loop, so both cost about one filter's
    time; every stage still sees exactly the samples, and computes exactly the
    values, of the framework's IIR::Filter<float>. Designs are read at every
    call, as with runBiquadLanes. Real-time safe. */
void runBiquadChains (const BiquadChain* chains, int numChains, int numStages, int numSamples) noexcept;

/** Whether the kernels use AVX2 where the processor has it (the default).
    Tests switch it off to run the SSE2 code on the same machine; never call it
    while audio runs. */
void enablePackedAvx2 (bool shouldUse) noexcept;
