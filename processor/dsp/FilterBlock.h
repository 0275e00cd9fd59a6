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
