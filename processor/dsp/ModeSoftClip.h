#pragma once

#include "SubBlockVectors.h"

#include <cmath>

/** The character modes' gentle soft clip, in place. With CLEAN both flags are 0
    and the curve is the identity. */
inline void applyModeSoftClip (float* x, int numSamples, const SampleValues& v) noexcept
{
    for (int n = 0; n < numSamples; ++n)
        x[n] = x[n] / (1.0f + std::abs (x[n]) * (0.1f * v.quorFlag[n] + 0.16f * v.quorterFlag[n]));
}
