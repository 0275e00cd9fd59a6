#include "TapeStage.h"

#include "FilterBlock.h"
#include "PackedBiquads.h"
#include "TimeConstants.h"
#include "TransferCurves.h"

#include <cmath>

namespace
{
constexpr float gateOnThreshold = 0.0015f;
constexpr float gateOffThreshold = 0.0007f;
constexpr float twoPi = 6.28318530717958647692f;

/** u: the saturator's drive, the tape drive lifted by 15 % in QUORTER. */
float saturationDrive (float quorterFlag, float drive) noexcept
{
    return juce::jlimit (0.0f, 1.2f, (1.0f + 0.15f * quorterFlag) * drive);
}
} // namespace

void TapeStage::prepare (int numChannels, int maxBlockSize, double sampleRate, float tapeAmount)
{
    for (auto* work : { &compressorGain, &pre, &emphasised, &saturated, &split, &mixed, &lossAmount, &lossCoefficient, &lowBumped })
        work->assign ((size_t) maxBlockSize, 0.0f);
    channelState.resize ((size_t) numChannels);

    for (int i = 0; i < hfTableSize; ++i)
    {
        const float cutoff = 18000.0f - ((float) i / 256.0f) * 6000.0f;
        hfTable[(size_t) i] = 1.0f - std::exp (-twoPi * cutoff / (float) sampleRate);
    }
    hfRise = stepCoefficient (0.5f, sampleRate);
    hfFall = stepCoefficient (10.0f, sampleRate);

    attack = decayCoefficient (4.0f, sampleRate);
    fastRelease = decayCoefficient (50.0f, sampleRate);
    slowRelease = decayCoefficient (200.0f, sampleRate);
    resetState();

    gateHoldLength = holdLengthSamples (0.03, sampleRate);
    gateOn = tapeAmount >= gateOnThreshold;
    gateHold = gateOn ? gateHoldLength : 0;
}

void TapeStage::resetState() noexcept
{
    envelope = 0.0f;
    gainReductionDb = 0.0f;
    std::fill (channelState.begin(), channelState.end(), ChannelState {});
}

float TapeStage::updateGate (float rawAmount, int numSamples) noexcept
{
    if (rawAmount >= gateOnThreshold)
    {
        gateOn = true;
        gateHold = gateHoldLength;
        return rawAmount;
    }
    if (rawAmount <= gateOffThreshold)
    {
        if (gateHold < 1)
            gateOn = false;
        else
            gateHold = std::max (0, gateHold - numSamples);
        return gateOn ? rawAmount : 0.0f;
    }
    if (gateOn)
        gateHold = gateHoldLength;
    return gateOn ? rawAmount : 0.0f;
}

void TapeStage::runDetector (const float* const* channels, int numChannels, int numSamples, FilterBank& filters,
                             const SampleValues& v, float drive) noexcept
{
    float* detected = lowBumped.data(); // free until the channel chains run
    for (int n = 0; n < numSamples; ++n)
        detected[n] = numChannels >= 2 ? 0.5f * (channels[0][n] + channels[1][n]) : channels[0][n];
    filterInPlace (filters.tapeDetectorHighPass, detected, numSamples);

    for (int n = 0; n < numSamples; ++n)
    {
        const float h = std::abs (detected[n]);

        const float w = juce::jlimit (0.0f, 1.0f, (gainReductionDb - 1.0f) / 5.0f);
        const float coefficient = h > envelope ? attack : fastRelease + (slowRelease - fastRelease) * (3.0f - 2.0f * w) * w * w;
        envelope = (1.0f - coefficient) * h + coefficient * envelope;

        float levelDb = envelope > 0.0f ? 20.0f * std::log10 (envelope) : -160.0f;
        levelDb = std::max (levelDb, -160.0f);
        const float threshold = -12.0f - 28.0f * v.tapeAmount[n];
        gainReductionDb = levelDb > threshold ? juce::jlimit (0.0f, 60.0f, 0.75f * (levelDb - threshold)) : 0.0f;

        compressorGain[(size_t) n] = tapeCompressorGain (gainReductionDb, drive);
    }
}

void TapeStage::process (float* const* channels, int numChannels, int numSamples, FilterBank& filters,
                         const SampleValues& v, float drive, float drift) noexcept
{
    if (numChannels < 1)
        return;

    // The detector depends only on the input, so it runs first for the whole
    // sub-block; each channel's chain then depends only on its own samples.
    runDetector (channels, numChannels, numSamples, filters, v, drive);
    for (int ch = 0; ch < numChannels; ++ch)
        processChannel (channels[ch], numSamples, ch, filters, v, drive, drift);
}

void TapeStage::processChannel (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v,
                                float drive, float drift) noexcept
{
    // Stateless per-sample work runs in loops of its own, which the compiler
    // can vectorise; the two recurrences (the loss envelope and its low-pass)
    // run sample by sample between them.
    const auto c = (size_t) ch;
    const float cubic = 0.07f * drive;
    float* __restrict preSat = pre.data();
    float* __restrict emph = emphasised.data();
    float* __restrict sat = saturated.data();
    float* __restrict rich = split.data(); // the 700 Hz band split, then r
    float* __restrict loss = lossAmount.data(); // the loss envelope, then t
    float* __restrict lambda = lossCoefficient.data(); // the low-pass coefficient, then its output
    float* __restrict y = mixed.data();
    float* __restrict bumped = lowBumped.data();
    auto& st = channelState[c];

    for (int n = 0; n < numSamples; ++n)
    {
        const float kx = compressorGain[(size_t) n] * x[n];
        const float character = 0.4f * v.quorFlag[n] + 0.7f * v.quorterFlag[n] + 0.23f * v.cleanFlag[n];
        preSat[n] = x[n] + character * v.tapeGate[n] * (kx - cubic * kx * kx * kx - x[n]);
    }
    filterBlock (f.tapeEmphasis[c], preSat, emph, numSamples);

    for (int n = 0; n < numSamples; ++n)
    {
        const float u = saturationDrive (v.quorterFlag[n], drive);
        const float e = emph[n];
        const float softened = std::abs (e) > 0.25f ? e - 0.006f * e * e * e : e;
        sat[n] = shapeTapeAsymmetric ((4.0f * u + 1.0f) * softened + 0.0005f * drift);
    }
    filterBlock (f.tapeBandSplit[c], sat, rich, numSamples);

    for (int n = 0; n < numSamples; ++n)
    {
        const float u = saturationDrive (v.quorterFlag[n], drive);
        const float h7 = rich[n];
        const float a = juce::jlimit (0.0f, 0.15f, (1.0f + 0.002f * drift) * 0.1f * u);
        rich[n] = a * (h7 - 0.04f * h7 * h7 * h7) + (1.0f - a) * h7 + (sat[n] - h7);
    }

    for (int n = 0; n < numSamples; ++n)
    {
        const float magnitude = std::abs (rich[n]);
        st.hfEnvelope += (magnitude - st.hfEnvelope) * (st.hfEnvelope < magnitude ? hfRise : hfFall);
        loss[n] = st.hfEnvelope;
    }

    for (int n = 0; n < numSamples; ++n)
    {
        const float q = v.quorterFlag[n];
        const float u = saturationDrive (q, drive);
        const float b = juce::jlimit (0.0f, 1.2f, 1.2f * (1.0f + 0.15f * q) * juce::jlimit (0.0f, 1.0f, 1.6f * mixAmountCurve (v.tapeAmount[n])));
        const float level = loss[n];
        loss[n] = level > 0.3f ? juce::jlimit (0.0f, 0.08f, (level - 0.3f) * 0.3f * u * std::sqrt (u)) : 0.0f;
        y[n] = (1.0f - b) * emph[n] + b * rich[n];
    }

    for (int n = 0; n < numSamples; ++n)
    {
        const float fIndex = hfIndexScale * loss[n];
        const int idx = juce::jlimit (0, 255, (int) fIndex);
        lambda[n] = hfTable[(size_t) idx] + (hfTable[(size_t) idx + 1] - hfTable[(size_t) idx]) * (fIndex - (float) idx);
    }

    const IirFilter* tail[] = { &f.tapeDeemphasis[c], &f.tapePresence[c], &f.tapeMidBump[c], &f.tapeTopCut[c] };
    runBiquadChain (f.tapeTailLanes[c], tail, 4, y, y, numSamples);
    filterInPlace (f.tapeHeadBump[c], y, numSamples);
    filterBlock (f.tapeLowBump[c], y, bumped, numSamples);

    for (int n = 0; n < numSamples; ++n)
        bumped[n] = y[n] + (bumped[n] - y[n]) * v.tapeAmount[n];

    for (int n = 0; n < numSamples; ++n)
    {
        st.lowPass += (bumped[n] - st.lowPass) * lambda[n];
        lambda[n] = st.lowPass;
    }

    for (int n = 0; n < numSamples; ++n)
    {
        const float t = loss[n];
        x[n] = preSat[n] + v.tapeGate[n] * (((1.0f - t) * bumped[n] + t * lambda[n]) * v.tapeTrim[n] - preSat[n]);
    }
}
