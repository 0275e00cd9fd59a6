#pragma once

#include "CoeffParams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

/** Where a cut filter's next design may lie, given the design its filters use.
    A filter keeps its state when its design changes, and a design that jumps
    far (from kilohertz to tens of hertz) while that state is large turns it
    into a burst. So each design stays within half an octave of the one in
    use, and within an octave per 5 ms of the audio since that one was
    adopted: a design goes no further from the one it was asked of than one
    block of that audio would allow, and a sweep of the whole range (11
    octaves) takes about 55 ms at small blocks, also where the builder answers
    late, and 22 designs at large blocks.

    A cut frequency is posted when it moves by more than the tolerance. One the
    limit holds short of its setting is posted whenever it moves at all (at
    small blocks and high rates its steps are hundredths of a hertz), and so is
    the first value within reach after it, so that a move ends exactly at the
    setting. Between values within reach the tolerance keeps its meaning, so
    held settings and moves that never meet the limit post what they always did. */
constexpr double cutStepLargestOctaves = 0.5;
constexpr double cutStepSecondsPerOctave = 0.005;
constexpr float cutFrequencyToleranceHz = 0.05f;

/** The four cut frequencies among the design inputs. */
constexpr std::array<float CoeffParams::*, 4> cutFrequencyFields { &CoeffParams::lowCutHz, &CoeffParams::highCutHz,
                                                                   &CoeffParams::outputHpfHz, &CoeffParams::outputLpfHz };

/** For each cut frequency, whether the limit held it short of its wanted value. */
using CutFrequencyFlags = std::array<bool, cutFrequencyFields.size()>;

struct LimitedCoeffParams
{
    CoeffParams inputs;
    CutFrequencyFlags limited {};
};

/** The wanted design inputs with the four cut frequencies kept within reach
    of the inputs of the design in use, adopted samplesInUse samples ago. */
inline LimitedCoeffParams limitCutFrequencies (const CoeffParams& wanted, const CoeffParams& inUse, int64_t samplesInUse) noexcept
{
    const double octaves = std::min (cutStepLargestOctaves, (double) samplesInUse / (cutStepSecondsPerOctave * wanted.sampleRate));
    const auto reach = (float) std::exp2 (octaves);
    LimitedCoeffParams result { wanted, {} };
    for (size_t i = 0; i < cutFrequencyFields.size(); ++i)
    {
        const float inUseHz = inUse.*cutFrequencyFields[i];
        if (!(inUseHz > 0.0f))
            continue;
        auto& hz = result.inputs.*cutFrequencyFields[i];
        const float lowest = inUseHz / reach, highest = inUseHz * reach;
        result.limited[i] = hz < lowest || hz > highest;
        hz = std::clamp (hz, lowest, highest);
    }
    return result;
}

/** How far a cut frequency must move to be posted, given whether it is held
    short of its setting now or was in its last post. */
constexpr float cutFrequencyTolerance (bool limitedNow, bool limitedWhenPosted) noexcept
{
    return limitedNow || limitedWhenPosted ? 0.0f : cutFrequencyToleranceHz;
}
