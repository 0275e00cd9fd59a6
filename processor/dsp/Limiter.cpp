/*
 * Limits the engine's output per channel. A one-pole envelope follows a blend of each sample's
 * magnitude and the magnitude of its high-passed copy. The gain drops at once to threshold over
 * envelope and recovers through a one-pole smoother, and a hard clip at the ceiling finishes each
 * sample. prepare makes both modes' detector designs, installSettings picks one of them along with
 * the mode's times, and process then runs sample by sample.
 */
#include "Limiter.h"

#include "../ParameterIds.h"
#include "ChannelCount.h"
#include "CoefficientDesigns.h"
#include "FilterBlock.h"
#include "TimeConstants.h"

#include <algorithm>
#include <cmath>

void Limiter::prepare (int numChannels, double sampleRate)
{
    channels.resize ((size_t) numChannels);
    resetState();
    rate = sampleRate;
    // Both designs are made here, so installSettings only swaps shared pointers on a mode change
    // and allocates nothing.
    aggroDetector = new IirCoefficients (StableArrayDesigns::makeHighPass (sampleRate, 45.0f, 0.707f));
    safeDetector = new IirCoefficients (StableArrayDesigns::makeHighPass (sampleRate, 80.0f, 0.707f));
}

void Limiter::resetState() noexcept
{
    std::fill (channels.begin(), channels.end(), ChannelState {});
}

void Limiter::installSettings (int clipMode, FilterBank& filters) noexcept
{
    const bool aggro = clipMode == ParamIds::limiterAggro;
    recovery = decayCoefficient (aggro ? 10.0f : 150.0f, rate);
    attack = decayCoefficient (aggro ? 0.3f : 0.8f, rate);
    release = decayCoefficient (aggro ? 14.0f : 36.0f, rate);
    highPassShare = aggro ? 0.55f : 0.75f;
    FilterBank::install (filters.limiterDetectorHighPass, aggro ? aggroDetector : safeDetector);
}

void Limiter::process (float* const* x, int numChannels, int numSamples, FilterBank& filters,
                       float* const* highPassed) noexcept
{
    filterChannels (filters.limiterDetectorLanes, filters.limiterDetectorHighPass, x, highPassed, numChannels, numSamples);
    const float w = highPassShare;
    withChannelCount (numChannels, [&] (auto count)
    {
        constexpr int numInLoop = decltype (count)::value;
        ChannelState st[numInLoop];
        std::copy_n (channels.begin(), numInLoop, st);
        for (int n = 0; n < numSamples; ++n)
            for (int ch = 0; ch < numInLoop; ++ch)
            {
                float& y = x[ch][n];
                const float detector = w * std::abs (highPassed[ch][n]) + (1.0f - w) * std::abs (y);
                st[ch].envelope = detector + (st[ch].envelope - detector) * (st[ch].envelope < detector ? attack : release);
                float gain = st[ch].envelope > threshold ? threshold / st[ch].envelope : 1.0f;
                // An envelope of 1.2 asks for 0.9988 / 1.2, about 0.832. A lower target is taken
                // at once. When the held gain is at or below the new target, the gain moves toward
                // the target only by the share 1 - recovery on each sample.
                if (st[ch].gain <= gain)
                    gain = (1.0f - recovery) * gain + recovery * st[ch].gain;
                y = juce::jlimit (-ceiling, ceiling, y * gain);
                st[ch].gain = gain;
            }
        std::copy_n (st, numInLoop, channels.begin());
    });
}
