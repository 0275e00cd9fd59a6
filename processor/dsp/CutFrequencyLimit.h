#pragma once

#include "CoeffParams.h"

#include <algorithm>
#include <cmath>

/** Where a cut filter's next design may lie, given the design its filters use.
    A filter keeps its state when its design changes, and a design that jumps
    far (from kilohertz to tens of hertz) while that state is large turns it
    into a burst. So each design stays within half an octave of the one in
    use, and within an octave per 5 ms of the sub-block it follows: a sweep of
    the whole range (11 octaves) takes about 55 ms at small blocks and 22
    designs at large ones. A wanted frequency within that reach is kept as it
    is, so moves that never reach it design exactly what they always did. */
inline float limitCutFrequency (float wantedHz, float inUseHz, int numSamples, double sampleRate) noexcept
{
    if (!(inUseHz > 0.0f))
        return wantedHz;
    const double octaves = std::min (0.5, numSamples / (0.005 * sampleRate));
    const auto reach = (float) std::exp2 (octaves);
    return std::clamp (wantedHz, inUseHz / reach, inUseHz * reach);
}

/** The wanted design inputs with the four cut frequencies kept within reach
    of the inputs of the design in use, for a sub-block of numSamples. */
inline CoeffParams limitCutFrequencies (CoeffParams wanted, const CoeffParams& inUse, int numSamples) noexcept
{
    for (auto field : {&CoeffParams::lowCutHz, &CoeffParams::highCutHz, &CoeffParams::outputHpfHz,
                       &CoeffParams::outputLpfHz})
        wanted.*field = limitCutFrequency (wanted.*field, inUse.*field, numSamples, wanted.sampleRate);
    return wanted;
}
