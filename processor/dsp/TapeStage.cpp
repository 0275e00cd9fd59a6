/*
 * Models a tape stage on one or two channels, run by run. A mono detector on the channel mix
 * yields a per-sample compressor gain. Each channel then passes through pre-saturation, emphasis,
 * asymmetric saturation, a band split and its softening, a high-frequency envelope, a blend of the
 * clean and saturated paths, a four-stage tail cascade, head and low bumps, and a low-pass whose
 * depth follows that envelope. A gated crossfade back to the pre-saturated signal ends the chain.
 * The per-channel work buffers carry each step's result to the next, so the steps in process must
 * keep their order. prepare sizes the buffers, tables and time constants; it must run before
 * process, and no run may exceed its maxBlockSize.
 */
#include "TapeStage.h"

#include "ChannelCount.h"
#include "FilterBlock.h"
#include "TimeConstants.h"
#include "TransferCurves.h"
#include "VectorClones.h"

#include <cmath>

namespace
{
constexpr float gateOnThreshold = 0.0015f;
constexpr float gateOffThreshold = 0.0007f;
constexpr float twoPi = 6.28318530717958647692f;

/** u: the saturator's drive, the tape drive lifted by 15 % in QUORTER. */
float saturationDrive (float quorterFlag, float drive) noexcept
{
    // Example: QUORTER with drive 1 gives 1.15; the clamp caps the result at 1.2.
    return juce::jlimit (0.0f, 1.2f, (1.0f + 0.15f * quorterFlag) * drive);
}
} // namespace

void TapeStage::prepare (int numChannels, int maxBlockSize, double sampleRate, float tapeAmount)
{
    for (auto* buffer : { &compressorGain, &detected })
        buffer->assign ((size_t) maxBlockSize, 0.0f);
    for (auto& w : work)
        for (auto* buffer : { &w.pre, &w.emphasised, &w.saturated, &w.split, &w.mixed, &w.lossAmount,
                              &w.lossCoefficient, &w.lowBumped })
            buffer->assign ((size_t) maxBlockSize, 0.0f);
    channelState.resize ((size_t) numChannels);

    for (int i = 0; i < hfTableSize; ++i)
    {
        // Cutoffs fall from 18 kHz at index 0 to 12 kHz at index 256. Each entry is a one-pole
        // low-pass coefficient: 18 kHz at 48 kHz gives 1 - exp(-2.356), about 0.905.
        const float cutoff = 18000.0f - ((float) i / 256.0f) * 6000.0f;
        hfTable[(size_t) i] = 1.0f - std::exp (-twoPi * cutoff / (float) sampleRate);
    }
    hfRise = stepCoefficient (0.5f, sampleRate);
    hfFall = stepCoefficient (10.0f, sampleRate);

    attack = decayCoefficient (4.0f, sampleRate);
    fastRelease = decayCoefficient (50.0f, sampleRate);
    slowRelease = decayCoefficient (200.0f, sampleRate);
    // resetState runs after the coefficients are set and before startGate, which sets the gate
    // straight from the amount, without hysteresis.
    resetState();

    gateHoldLength = holdLengthSamples (0.03, sampleRate);
    startGate (tapeAmount);
}

void TapeStage::startGate (float tapeAmount) noexcept
{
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
    // Hysteresis: the gate opens at 0.0015 or above and closes only at 0.0007 or below, once its
    // hold has run out. Between the two thresholds it keeps its state and refreshes the hold while
    // open.
    if (rawAmount >= gateOnThreshold)
    {
        gateOn = true;
        gateHold = gateHoldLength;
        return rawAmount;
    }
    if (rawAmount <= gateOffThreshold)
    {
        // The hold counts down by each call's run, and the gate closes only on the first call that
        // finds it below 1. So one more call after the hold reaches 0 still passes the amount.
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
    float* mix = detected.data();
    for (int n = 0; n < numSamples; ++n)
        mix[n] = numChannels >= 2 ? 0.5f * (channels[0][n] + channels[1][n]) : channels[0][n];
    const IirFilter* highPass[] = { &filters.tapeDetectorHighPass };
    runBiquadLanes (filters.tapeDetectorLanes, highPass, &mix, &mix, 1, numSamples);

    // The recurrence runs on locals, so the library call inside the loop does
    // not send the state through memory on every sample.
    float follower = envelope, reduction = gainReductionDb;
    for (int n = 0; n < numSamples; ++n)
    {
        const float h = std::abs (mix[n]);

        // w uses the previous sample's reduction. At 1 dB or less the release is fast, at 6 dB or
        // more it is slow, with a smoothstep between; at 3.5 dB w is 0.5 and the release lies
        // midway.
        const float w = juce::jlimit (0.0f, 1.0f, (reduction - 1.0f) / 5.0f);
        const float release = fastRelease + (slowRelease - fastRelease) * (3.0f - 2.0f * w) * w * w;
        const float coefficient = h > follower ? attack : release;
        follower = (1.0f - coefficient) * h + coefficient * follower;

        // A follower of zero reads as -160 dB, which also keeps log10 away from zero.
        float levelDb = follower > 0.0f ? 20.0f * std::log10 (follower) : -160.0f;
        levelDb = std::max (levelDb, -160.0f);
        const float threshold = -12.0f - 28.0f * v.tapeAmount[n];
        // Example: a tape amount of 0.5 gives a threshold of -26 dB; a level of -20 dB lies 6 dB
        // over it and gives 4.5 dB of reduction.
        reduction = levelDb > threshold ? juce::jlimit (0.0f, 60.0f, 0.75f * (levelDb - threshold)) : 0.0f;

        compressorGain[(size_t) n] = tapeCompressorGain (reduction, drive);
    }
    envelope = follower;
    gainReductionDb = reduction;
}

// Stateless per-sample work runs in loops of its own, which the compiler can
// vectorise; the two recurrences (the loss envelope and its low-pass) run
// sample by sample between them.

QUOR_VECTOR_CLONES
void TapeStage::preSaturate (const float* x, ChannelWork& w, int numSamples, const SampleValues& v, float drive) const noexcept
{
    const float cubic = 0.07f * drive;
    float* __restrict preSat = w.pre.data();
    for (int n = 0; n < numSamples; ++n)
    {
        const float kx = compressorGain[(size_t) n] * x[n];
        const float character = 0.4f * v.quorFlag[n] + 0.7f * v.quorterFlag[n] + 0.23f * v.cleanFlag[n];
        // A gate of 0 leaves the input unchanged. Otherwise the sample moves toward the
        // compressed, cubically shaped kx by the mode's weight, for example 0.23 under CLEAN
        // alone.
        preSat[n] = x[n] + character * v.tapeGate[n] * (kx - cubic * kx * kx * kx - x[n]);
    }
}

QUOR_VECTOR_CLONES
void TapeStage::saturate (ChannelWork& w, int numSamples, const SampleValues& v, float drive, float drift) const noexcept
{
    const float* __restrict emph = w.emphasised.data();
    float* __restrict sat = w.saturated.data();
    for (int n = 0; n < numSamples; ++n)
    {
        const float u = saturationDrive (v.quorterFlag[n], drive);
        const float e = emph[n];
        // Above 0.25 in magnitude a small cubic is taken off before the drive; the drive factor
        // (4u + 1) is 3 at u = 0.5.
        const float softened = std::abs (e) > 0.25f ? e - 0.006f * e * e * e : e;
        sat[n] = shapeTapeAsymmetric ((4.0f * u + 1.0f) * softened + 0.0005f * drift);
    }
}

QUOR_VECTOR_CLONES
void TapeStage::soften (ChannelWork& w, int numSamples, const SampleValues& v, float drive, float drift) const noexcept
{
    const float* __restrict sat = w.saturated.data();
    float* __restrict rich = w.split.data(); // the 700 Hz band split, then r
    for (int n = 0; n < numSamples; ++n)
    {
        const float u = saturationDrive (v.quorterFlag[n], drive);
        const float h7 = rich[n];
        const float a = juce::jlimit (0.0f, 0.15f, (1.0f + 0.002f * drift) * 0.1f * u);
        // Algebraically this equals sat minus 0.04 a h7 cubed: the band's cubic, weighted by a (at
        // most 0.15), is taken off the saturated signal.
        rich[n] = a * (h7 - 0.04f * h7 * h7 * h7) + (1.0f - a) * h7 + (sat[n] - h7);
    }
}

void TapeStage::followHighs (int numChannels, int numSamples) noexcept
{
    withChannelCount (numChannels, [&] (auto count)
    {
        constexpr int numInLoop = decltype (count)::value;
        float follower[numInLoop];
        const float* rich[numInLoop];
        float* loss[numInLoop]; // the loss envelope, then t
        for (int ch = 0; ch < numInLoop; ++ch)
        {
            follower[ch] = channelState[(size_t) ch].hfEnvelope;
            rich[ch] = work[(size_t) ch].split.data();
            loss[ch] = work[(size_t) ch].lossAmount.data();
        }
        for (int n = 0; n < numSamples; ++n)
            for (int ch = 0; ch < numInLoop; ++ch)
            {
                const float magnitude = std::abs (rich[ch][n]);
                // A one-pole follower: rising magnitudes move it by hfRise, falling ones by
                // hfFall.
                follower[ch] += (magnitude - follower[ch]) * (follower[ch] < magnitude ? hfRise : hfFall);
                // lossAmount holds this envelope until mix turns it into the loss amount t.
                loss[ch][n] = follower[ch];
            }
        for (int ch = 0; ch < numInLoop; ++ch)
            channelState[(size_t) ch].hfEnvelope = follower[ch];
    });
}

QUOR_VECTOR_CLONES
void TapeStage::mix (ChannelWork& w, int numSamples, const SampleValues& v, float drive) const noexcept
{
    const float* __restrict emph = w.emphasised.data();
    const float* __restrict rich = w.split.data();
    float* __restrict loss = w.lossAmount.data();
    float* __restrict lambda = w.lossCoefficient.data(); // the low-pass coefficient
    float* __restrict y = w.mixed.data();

    for (int n = 0; n < numSamples; ++n)
    {
        const float q = v.quorterFlag[n];
        const float u = saturationDrive (q, drive);
        // b, the share of the saturated path, grows with the tape amount and by 15 % in QUORTER,
        // and is capped at 1.2.
        const float b = juce::jlimit (0.0f, 1.2f, 1.2f * (1.0f + 0.15f * q) * juce::jlimit (0.0f, 1.0f, 1.6f * mixAmountCurve (v.tapeAmount[n])));
        const float level = loss[n];
        // Only an envelope above 0.3 loses highs: at 0.5 with u = 1, t is 0.2 x 0.3 = 0.06, and t
        // never exceeds 0.08.
        loss[n] = level > 0.3f ? juce::jlimit (0.0f, 0.08f, (level - 0.3f) * 0.3f * u * std::sqrt (u)) : 0.0f;
        y[n] = (1.0f - b) * emph[n] + b * rich[n];
    }

    for (int n = 0; n < numSamples; ++n)
    {
        // The coefficient is interpolated linearly between neighbouring hfTable entries at
        // hfIndexScale x t, with the index clamped to 0 to 255.
        const float fIndex = hfIndexScale * loss[n];
        const int idx = juce::jlimit (0, 255, (int) fIndex);
        lambda[n] = hfTable[(size_t) idx] + (hfTable[(size_t) idx + 1] - hfTable[(size_t) idx]) * (fIndex - (float) idx);
    }
}

QUOR_VECTOR_CLONES
void TapeStage::bump (ChannelWork& w, int numSamples, const SampleValues& v) const noexcept
{
    const float* __restrict y = w.mixed.data();
    float* __restrict bumped = w.lowBumped.data();
    for (int n = 0; n < numSamples; ++n)
        bumped[n] = y[n] + (bumped[n] - y[n]) * v.tapeAmount[n];
}

void TapeStage::loseHighs (int numChannels, int numSamples) noexcept
{
    withChannelCount (numChannels, [&] (auto count)
    {
        constexpr int numInLoop = decltype (count)::value;
        float lowPass[numInLoop];
        const float* bumped[numInLoop];
        float* lambda[numInLoop]; // the low-pass coefficient, then its output
        for (int ch = 0; ch < numInLoop; ++ch)
        {
            lowPass[ch] = channelState[(size_t) ch].lowPass;
            bumped[ch] = work[(size_t) ch].lowBumped.data();
            lambda[ch] = work[(size_t) ch].lossCoefficient.data();
        }
        for (int n = 0; n < numSamples; ++n)
            for (int ch = 0; ch < numInLoop; ++ch)
            {
                // A one-pole low-pass on the bumped signal with a per-sample coefficient. Each
                // coefficient is overwritten with the output once read, so finish reads the buffer
                // as the low-passed signal.
                lowPass[ch] += (bumped[ch][n] - lowPass[ch]) * lambda[ch][n];
                lambda[ch][n] = lowPass[ch];
            }
        for (int ch = 0; ch < numInLoop; ++ch)
            channelState[(size_t) ch].lowPass = lowPass[ch];
    });
}

QUOR_VECTOR_CLONES
void TapeStage::finish (float* x, const ChannelWork& w, int numSamples, const SampleValues& v) const noexcept
{
    const float* __restrict preSat = w.pre.data();
    const float* __restrict loss = w.lossAmount.data();
    const float* __restrict lowPassed = w.lossCoefficient.data();
    const float* __restrict bumped = w.lowBumped.data();
    for (int n = 0; n < numSamples; ++n)
    {
        const float t = loss[n];
        // t crossfades the bumped and low-passed signals, and the result is trimmed. tapeGate then
        // crossfades it against the pre-saturated signal, so with the gate at 0 the output equals
        // the input.
        x[n] = preSat[n] + v.tapeGate[n] * (((1.0f - t) * bumped[n] + t * lowPassed[n]) * v.tapeTrim[n] - preSat[n]);
    }
}

void TapeStage::process (float* const* channels, int numChannels, int numSamples, FilterBank& f,
                         const SampleValues& v, float drive, float drift) noexcept
{
    if (numChannels < 1)
        return;

    // The detector depends only on the input, so it runs first for the whole
    // run; each channel's chain then depends only on its own samples. The
    // filters run both channels at once, the steps between them per channel.
    runDetector (channels, numChannels, numSamples, f, v, drive);

    float *pre[2] {}, *emphasised[2] {}, *saturated[2] {}, *split[2] {}, *mixed[2] {}, *lowBumped[2] {};
    BiquadChain tail[2] {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& w = work[(size_t) ch];
        pre[ch] = w.pre.data();
        emphasised[ch] = w.emphasised.data();
        saturated[ch] = w.saturated.data();
        split[ch] = w.split.data();
        mixed[ch] = w.mixed.data();
        lowBumped[ch] = w.lowBumped.data();
        const auto c = (size_t) ch;
        // The tail cascade filters mixed in place: de-emphasis, presence, mid bump, then top cut.
        tail[ch] = { &f.tapeTailLanes[c], { &f.tapeDeemphasis[c], &f.tapePresence[c], &f.tapeMidBump[c], &f.tapeTopCut[c] },
                     mixed[ch], mixed[ch] };
        preSaturate (channels[ch], w, numSamples, v, drive);
    }
    filterChannels (f.tapeEmphasisLanes, f.tapeEmphasis, pre, emphasised, numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        saturate (work[(size_t) ch], numSamples, v, drive, drift);
    filterChannels (f.tapeBandSplitLanes, f.tapeBandSplit, saturated, split, numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        soften (work[(size_t) ch], numSamples, v, drive, drift);
    // followHighs reads the softened band of every channel, so it runs after the per-channel
    // soften loop.
    followHighs (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        mix (work[(size_t) ch], numSamples, v, drive);
    runBiquadChains (tail, numChannels, 4, numSamples);
    // The head bump filters mixed in place after the tail. The low bump then reads that result
    // into lowBumped, which bump blends by tape amount.
    filterChannels (f.tapeHeadBumpLanes, f.tapeHeadBump, mixed, mixed, numChannels, numSamples);
    filterChannels (f.tapeLowBumpLanes, f.tapeLowBump, mixed, lowBumped, numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        bump (work[(size_t) ch], numSamples, v);
    loseHighs (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        finish (channels[ch], work[(size_t) ch], numSamples, v);
}
