#pragma once

#include "CoeffParams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

/** Where a cut filter's next design may lie. A filter keeps its state when its
    design changes, and a design that jumps far (from kilohertz to tens of
    hertz) while that state is large turns it into a burst. So the posted
    values move toward the wanted one along a chain, an octave per 5 ms of the
    audio since the last post (or since a newer design was adopted), and each
    lies within half an octave of the design in use and on the way from it
    toward the wanted value. A sweep of
    the whole range (11 octaves) takes about 55 ms at small blocks and 22
    designs at large blocks.

    The builder may answer late and irregularly, so a design can arrive after
    a newer design was adopted. It is taken only while it lies between the
    design in use and the newest post: adopted designs then never step back
    against a move, nor jump further than half an octave.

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

/** The wanted design inputs with the four cut frequencies kept on their
    chain: within the reach of samplesOfReach samples of audio from the last post, within
    half an octave of the design in use, and between that design and the
    wanted value. Where the setting turned back, the last post may lie on the
    other side of the design in use; the chain then goes on from the design. */
inline LimitedCoeffParams limitCutFrequencies (const CoeffParams& wanted, const CoeffParams& lastPosted, const CoeffParams& inUse,
                                               int64_t samplesOfReach) noexcept
{
    const double octaves = std::min (cutStepLargestOctaves, (double) samplesOfReach / (cutStepSecondsPerOctave * wanted.sampleRate));
    const auto reach = (float) std::exp2 (octaves);
    const auto largestReach = (float) std::exp2 (cutStepLargestOctaves);
    LimitedCoeffParams result { wanted, {} };
    for (size_t i = 0; i < cutFrequencyFields.size(); ++i)
    {
        const float inUseHz = inUse.*cutFrequencyFields[i];
        if (!(inUseHz > 0.0f))
            continue;
        const float wantedHz = wanted.*cutFrequencyFields[i], postedHz = lastPosted.*cutFrequencyFields[i];
        auto& hz = result.inputs.*cutFrequencyFields[i];
        hz = std::clamp (hz, postedHz / reach, postedHz * reach);
        hz = std::clamp (hz, inUseHz / largestReach, inUseHz * largestReach);
        hz = std::clamp (hz, std::min (inUseHz, wantedHz), std::max (inUseHz, wantedHz));
        result.limited[i] = hz != wantedHz;
    }
    return result;
}

/** Whether each cut frequency of a design lies between the design in use's
    and the newest post's, which lies within half an octave of the design in
    use, on the way toward the newest wanted value. */
inline bool liesOnTheWay (const CoeffParams& design, const CoeffParams& inUse, const CoeffParams& newestPost) noexcept
{
    for (const auto field : cutFrequencyFields)
    {
        const float hz = design.*field, inUseHz = inUse.*field, newestHz = newestPost.*field;
        if (inUseHz > 0.0f && (hz < std::min (inUseHz, newestHz) || hz > std::max (inUseHz, newestHz)))
            return false;
    }
    return true;
}

/** How far a cut frequency must move to be posted, given whether it is held
    short of its setting now or was in its last post. */
constexpr float cutFrequencyTolerance (bool limitedNow, bool limitedWhenPosted) noexcept
{
    return limitedNow || limitedWhenPosted ? 0.0f : cutFrequencyToleranceHz;
}
