#include "Limiter.h"

#include "../ParameterIds.h"
#include "FilterBlock.h"
#include "TimeConstants.h"

#include <algorithm>
#include <cmath>

void Limiter::prepare (int numChannels, double sampleRate)
{
    channels.resize ((size_t) numChannels);
    resetState();
    rate = sampleRate;
    aggroDetector = IirCoefficients::makeHighPass (sampleRate, 45.0f, 0.707f);
    safeDetector = IirCoefficients::makeHighPass (sampleRate, 80.0f, 0.707f);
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
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& st = channels[(size_t) ch];
        float* y = x[ch];
        const float* h = highPassed[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            const float detector = w * std::abs (h[n]) + (1.0f - w) * std::abs (y[n]);
            st.envelope = detector + (st.envelope - detector) * (st.envelope < detector ? attack : release);
            float gain = st.envelope > threshold ? threshold / st.envelope : 1.0f;
            if (st.gain <= gain)
                gain = (1.0f - recovery) * gain + recovery * st.gain;
            y[n] = juce::jlimit (-ceiling, ceiling, y[n] * gain);
            st.gain = gain;
        }
    }
}
