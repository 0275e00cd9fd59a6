#include "FetStage.h"

#include "../GainTable.h"
#include "ChannelCount.h"
#include "FastTanh.h"
#include "FilterBlock.h"
#include "TimeConstants.h"
#include "VectorClones.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The soft clip after the compressor. In QUORTER (q 1) its input carries a
    small constant bias, which the 15 Hz high-pass after it takes out again. */
inline float softClip (float x, float gain, float q) noexcept
{
    const float drive = 1.1f * (1.0f + q);
    return fastTanh ((10.0f * x * gain + 0.003f * q) * drive) / drive;
}
} // namespace

void FetStage::prepare (int numChannels, double sampleRate)
{
    channels.resize ((size_t) numChannels);
    resetState();
    attack = decayCoefficient (1.0f, sampleRate);
    release = decayCoefficient (35.0f, sampleRate);
    cleanRelease = std::pow (release, 5.0f / 7.0f); // 49 ms in CLEAN
    gainStep = stepCoefficient (2.0f, sampleRate);
    hold = 0;
}

void FetStage::resetState() noexcept
{
    std::fill (channels.begin(), channels.end(), ChannelState {});
}

void FetStage::startHighPassAtRest (FilterBank& filters, float quorter) noexcept
{
    // Silence reaches the high-pass as the soft clip's bias alone; from a
    // zero state it would play the high-pass's step response (a thump) at
    // every start, so it starts where that constant input leaves it.
    const float silence = softClip (0.0f, 1.0f, quorter);
    for (size_t ch = 0; ch < filters.fetHighPass.size(); ++ch)
        settleLane (filters.fetHighPassLanes, (int) ch, filters.fetHighPass[ch], silence);
}

float FetStage::stepTarget (float level) noexcept
{
    float levelDb = 20.0f * std::log10 (level + 1.0e-12f);
    if (! (levelDb >= -100.0f))
        levelDb = -100.0f;
    return levelDb > -20.0f ? dbToGain (std::min (0.0f, (levelDb + 20.0f) * 0.25f - 20.0f - levelDb)) : 1.0f;
}

inline float FetStage::nextStepGain (ChannelState& st) noexcept
{
    if (st.stepCounter == 0)
    {
        st.previousStep = st.targetStep;
        st.targetStep = stepTarget (st.level);
        st.stepCounter = 7;
        return st.previousStep;
    }
    const float step = st.previousStep + (float) (8 - st.stepCounter) * 0.125f * (st.targetStep - st.previousStep);
    --st.stepCounter;
    return step;
}

void FetStage::compress (const float* const* y, float* const* gains, int numChannels, int numSamples,
                         const SampleValues& v) noexcept
{
    withChannelCount (numChannels, [&] (auto count)
    {
        constexpr int numInLoop = decltype (count)::value;
        ChannelState st[numInLoop];
        std::copy_n (channels.begin(), numInLoop, st);
        for (int n = 0; n < numSamples; ++n)
        {
            const float clean = v.cleanFlag[n];
            const float fall = (1.0f - clean) * release + clean * cleanRelease;
            for (int ch = 0; ch < numInLoop; ++ch)
            {
                const float detector = std::abs (10.0f * y[ch][n]);
                st[ch].level = detector + (st[ch].level - detector) * (st[ch].level < detector ? attack : fall);
                st[ch].gain += (nextStepGain (st[ch]) - st[ch].gain) * gainStep;
                gains[ch][n] = st[ch].gain;
            }
        }
        std::copy_n (st, numInLoop, channels.begin());
    });
}

QUOR_VECTOR_CLONES
void FetStage::process (float* const* y, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                        Scratch& scratch) noexcept
{
    float* shapes[] = { scratch.a.data(), scratch.b.data() };
    float* highPasses[] = { scratch.c.data(), scratch.d.data() };

    // The compressor is a recurrence and runs sample by sample; the shaping
    // after it has no state and runs as a separate, vectorisable loop.
    compress (y, highPasses, numChannels, numSamples, v);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* x = y[ch];
        const float* gain = highPasses[ch];
        float* shaped = shapes[ch];
        for (int n = 0; n < numSamples; ++n)
            shaped[n] = softClip (x[n], gain[n], v.quorterFlag[n]);
    }

    // The 15 Hz high-pass only counts in QUORTER, but runs on every sample the stage runs.
    filterChannels (filters.fetHighPassLanes, filters.fetHighPass, shapes, highPasses, numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* x = y[ch];
        const float* shaped = shapes[ch];
        const float* highPassed = highPasses[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            const float m = v.fetAmount[n];
            const float w = shaped[n] + v.quorterFlag[n] * (highPassed[n] - shaped[n]);
            x[n] = 1.2589254f * w * v.fetTrim[n] * m + (1.0f - m) * x[n];
        }
    }
}
