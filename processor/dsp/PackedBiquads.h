#pragma once

#include "FilterBank.h"

/** Runs numLanes (1 to 8) independent second-order filters over numSamples:
    lane i filters in[i] into out[i] (the same pointer filters in place) with
    the current design of filters[i]. Each lane computes exactly what the
    framework's IIR::Filter<float> computes for the same samples, in the same
    order of operations, so the results are equal bit for bit; designs are
    read at every call, so an adopted design takes effect at the next call,
    with the lane's state kept. Every design must be second order. Uses AVX2
    where the processor has it, SSE otherwise. Real-time safe. */
void runBiquadLanes (BiquadLanes& lanes, const IirFilter* const* filters, const float* const* in, float* const* out,
                     int numLanes, int numSamples) noexcept;

/** Runs a cascade of numStages (1 to 4) second-order filters over numSamples:
    in goes through stages[0], then stages[1] and so on into out (out may be
    in). The stages run side by side in vector lanes, each one sample behind
    the one before it, so the cascade costs about one filter's time; every
    stage still sees exactly the samples, and computes exactly the values, of
    the framework's IIR::Filter<float>. Designs are read at every call, as with
    runBiquadLanes. Real-time safe. */
void runBiquadChain (BiquadLanes& lanes, const IirFilter* const* stages, int numStages, const float* in, float* out,
                     int numSamples) noexcept;
