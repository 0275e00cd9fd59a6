#pragma once

#include <algorithm>
#include <cmath>

/** The largest input magnitude the engine plays: 2^10, +60.2 dBFS. That is a
    thousand times full scale, far above what real audio reaches even on a
    floating-point mix bus; a sample beyond it is a fault upstream, and played,
    it would hold the filters' states far out of range for seconds. */
inline constexpr float largestPlayableInput = 1024.0f;

/** False for NaN, the infinities and finite samples beyond the bound. */
inline bool isPlayableInput (float x) noexcept
{
    return std::abs (x) <= largestPlayableInput;
}

/** Copies a channel's run of host input x into dry. An unplayable input
    sample counts as silence: when the run holds one, the run as the host gave
    it is kept in held, for a full bypass, which passes the input through bit
    for bit, and the sample becomes 0 in x and in dry. Returns whether the run
    held one. */
inline bool copyDrySilencingUnplayable (float* x, float* dry, float* held, int numSamples) noexcept
{
    int unplayable = 0;
    for (int n = 0; n < numSamples; ++n)
    {
        dry[n] = x[n];
        unplayable |= isPlayableInput (x[n]) ? 0 : 1;
    }
    if (unplayable == 0)
        return false;

    std::copy (dry, dry + numSamples, held);
    for (int n = 0; n < numSamples; ++n)
        if (! isPlayableInput (x[n]))
            x[n] = dry[n] = 0.0f;
    return true;
}
