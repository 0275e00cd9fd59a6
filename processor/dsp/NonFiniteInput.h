#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/** Copies a channel's run of host input x into dry. A non-finite input sample
    (NaN or infinity) counts as silence: when the run holds one, the run as the
    host gave it is kept in held, for a full bypass, which passes the input
    through bit for bit, and the sample becomes 0 in x and in dry. Returns
    whether the run held one. */
inline bool copyDrySilencingNonFinite (float* x, float* dry, float* held, int numSamples) noexcept
{
    constexpr float largest = std::numeric_limits<float>::max();
    int nonFinite = 0;
    for (int n = 0; n < numSamples; ++n)
    {
        dry[n] = x[n];
        nonFinite |= std::abs (x[n]) <= largest ? 0 : 1;
    }
    if (nonFinite == 0)
        return false;

    std::copy (dry, dry + numSamples, held);
    for (int n = 0; n < numSamples; ++n)
        if (! (std::abs (x[n]) <= largest))
            x[n] = dry[n] = 0.0f;
    return true;
}
