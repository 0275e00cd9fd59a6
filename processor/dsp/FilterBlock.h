#pragma once

#include "PackedBiquads.h"

/** Runs each channel's filter of an array over that channel's run of samples
    (in place when out is in), the channels side by side in the lanes of
    lanes. The result equals calling processSample on each sample in turn. */
inline void filterChannels (BiquadLanes& lanes, const FilterArray& filters, const float* const* in, float* const* out,
                            int numChannels, int numSamples) noexcept
{
    if (numChannels < 1)
        return;
    const IirFilter* perChannel[] = { &filters[0], numChannels > 1 ? &filters[1] : nullptr };
    runBiquadLanes (lanes, perChannel, in, out, numChannels, numSamples);
}

/** Sets one lane's state to where filter's design settles for a constant
    input: fed that input, the filter gives its settled output from the first
    sample on. A design with no such state (1 + a1 + a2 not above 0: a real
    pole at or beyond z = 1), and an input of 0, leave the state at zero.
    Real-time safe. */
inline void settleLane (BiquadLanes& lanes, int lane, const IirFilter& filter, float input) noexcept
{
    const float* c = filter.coefficients->coefficients.begin(); // b0 b1 b2 a1 a2, normalised
    const double b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    const double margin = 1.0 + a1 + a2;
    double s1 = 0.0, s2 = 0.0;
    if (input != 0.0f && margin > 0.0)
    {
        const double x = input;
        const double y = x * (b0 + b1 + b2) / margin;
        s2 = x * b2 - y * a2;
        s1 = x * b1 - y * a1 + s2;
    }
    lanes.s1[(size_t) lane] = (float) s1;
    lanes.s2[(size_t) lane] = (float) s2;
}
