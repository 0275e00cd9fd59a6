/*
 * Models TAPE across all channels, one sample index at a time. prepare builds the loss table, the
 * time constants and the per-channel states. updateGate, once per sub-block, turns the raw amount
 * into the gate smoother's target, with hysteresis and a hold. process runs one compressor
 * detector, shared by all channels and fed the mean of two channels (or channel 0 alone), then per
 * channel: pre-saturation, emphasis around the asymmetric saturator, the tonal filter chain and a
 * level-driven one-pole low-pass, writing over the input. envelope and gainReduction carry from
 * sample to sample and feed the release choice, so samples must be processed in order.
 */
#include "ReferenceTape.h"

#include "GainTable.h"
#include "ReferenceSettings.h"
#include "ReferenceStages.h"

namespace reference
{
void Tape::prepare (double fs, int numChannels, float tapeAmount)
{
    const float pi = 3.14159265358979323846f;
    // There are 257 entries so that i + 1 stays valid for i up to 255. Entry i is a one-pole step
    // for a cutoff that falls linearly from 18000 Hz at i = 0 to 12000 Hz at i = 256.
    for (int i = 0; i <= 256; ++i)
        table[(size_t) i] = 1.0f - std::exp (-2.0f * pi * (18000.0f - ((float) i / 256.0f) * 6000.0f) / (float) fs);
    lossRise = stepOf (0.5f, fs);
    lossFall = stepOf (10.0f, fs);
    lossEnvelope.assign ((size_t) numChannels, 0.0f);
    lowPass.assign ((size_t) numChannels, 0.0f);

    attack = decayOf (4.0f, fs);
    fastRelease = decayOf (50.0f, fs);
    slowRelease = decayOf (200.0f, fs);
    envelope = 0.0f;
    gainReduction = 0.0f;

    // The hold is 30 ms and at least one sample, for example 1323 samples at 44100 Hz.
    holdLength = std::max (1, (int) std::lround (0.03 * fs));
    // This uses the same opening threshold as updateGate, so preparing with audible tape starts
    // the gate open with a full hold.
    gateOn = tapeAmount >= 0.0015f;
    hold = gateOn ? holdLength : 0;
}

float Tape::updateGate (float m0, int numSamples)
{
    // At or above 0.0015 the gate opens and the hold refills. At or below 0.0007 the hold counts
    // down by the sub-block length, and the gate closes only on the first call after the hold
    // reaches zero. In between, the state is kept, and an open gate has its hold refilled.
    if (m0 >= 0.0015f)
    {
        gateOn = true;
        hold = holdLength;
        return m0;
    }
    if (m0 <= 0.0007f)
    {
        if (hold < 1)
            gateOn = false;
        else
            hold = std::max (0, hold - numSamples);
        return gateOn ? m0 : 0.0f;
    }
    if (gateOn)
        hold = holdLength;
    return gateOn ? m0 : 0.0f;
}

void Tape::process (float* const* x, int n, int numChannels, Filters& filters, const SampleInputs& in, float drive,
                    float drift)
{
    const float m = in.tape;
    const float gate = in.tapeGate;
    const float q = in.quorterFlag;

    // The linked detector.
    const float mean = numChannels == 2 ? (x[0][n] + x[1][n]) / 2.0f : x[0][n];
    const float h = filters.tapeDetector.processSample (mean);
    // w is a smoothstep, 3w² − 2w³, of the previous reduction. 1 dB or less gives the fast release
    // and 6 dB or more the slow one; 3.5 dB gives w = 0.5 and the midpoint.
    const float w = clampTo (0.0f, 1.0f, (gainReduction - 1.0f) / 5.0f);
    const float coefficient = std::abs (h) > envelope ? attack
                                                      : fastRelease + (slowRelease - fastRelease) * (3.0f - 2.0f * w) * w * w;
    envelope = (1.0f - coefficient) * std::abs (h) + coefficient * envelope;
    // A zero envelope maps to −160, which avoids taking log10 of 0.
    const float level = std::max (envelope > 0.0f ? 20.0f * std::log10 (envelope) : -160.0f, -160.0f);
    const float threshold = -12.0f - 28.0f * m;
    // The threshold falls from −12 at tape 0 to −40 at tape 1, and the reduction is 0.75 per unit
    // above it, capped at 60. For example, tape 0.5 gives a threshold of −26, and a level of −20
    // gives 4.5.
    gainReduction = level > threshold ? clampTo (0.0f, 60.0f, 0.75f * (level - threshold)) : 0.0f;
    // The makeup argument is half the reduction, but no more than 2·drive.
    const float k = dbToGain (-gainReduction) * dbToGain (std::min (gainReduction / 2.0f, 2.0f * drive));

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto& f = filters.channels[(size_t) ch];
        const float in0 = x[ch][n];
        const float kx = k * in0;
        // The mode flags and the gate set how much of the compressed, cubically bent sample is
        // blended in. With all flags at 0, or gate at 0, p equals the input.
        const float p = in0 + (0.4f * in.quorFlag + 0.7f * q + 0.23f * in.cleanFlag) * gate * (kx - 0.07f * drive * kx * kx * kx - in0);
        const float u = clampTo (0.0f, 1.2f, (1.0f + 0.15f * q) * drive);
        const float b = clampTo (0.0f, 1.2f, 1.2f * (1.0f + 0.15f * q) * clampTo (0.0f, 1.0f, 1.6f * mixCurve (m)));
        const float e = f.tapeEmphasis.processSample (p);
        // Magnitudes above 0.25 lose a small cubic term before the drive 4u + 1. drift adds a
        // small offset ahead of the shaper.
        const float z = (4.0f * u + 1.0f) * (std::abs (e) > 0.25f ? e - 0.006f * e * e * e : e) + 0.0005f * drift;
        const float s = shapeTapeAsymmetric (z);
        const float h7 = f.tapeBandSplit.processSample (s);
        const float a = clampTo (0.0f, 0.15f, (1.0f + 0.002f * drift) * 0.1f * u);
        // Only the band-split part h7 is softened by a cubic, weighted by a, which is at most
        // 0.15. The remainder s − h7 passes unchanged.
        const float r = a * (h7 - 0.04f * h7 * h7 * h7) + (1.0f - a) * h7 + (s - h7);

        float& v = lossEnvelope[(size_t) ch];
        v = v + (std::abs (r) - v) * (v < std::abs (r) ? lossRise : lossFall);
        // The envelope of |r| rises with 0.5 ms and falls with 10 ms. t stays 0 until the envelope
        // passes 0.3, and t is capped at 0.08.
        const float t = v > 0.3f ? clampTo (0.0f, 0.08f, (v - 0.3f) * 0.3f * u * std::sqrt (u)) : 0.0f;

        const float fIndex = 3200.0f * t;
        const int i = std::clamp ((int) fIndex, 0, 255);
        // t up to 0.08 maps to fIndex up to 256. Clamping i to 255 keeps i + 1 inside the table,
        // and at 256 the fraction of 1 selects the last entry. For example, t = 0.04 gives index
        // 128, the 15000 Hz step.
        const float lambda = table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * (fIndex - (float) i);

        // The dry share is e, still emphasized, so both shares pass through de-emphasis.
        float y = (1.0f - b) * e + b * r;
        y = f.tapeMidBump.processSample (f.tapePresence.processSample (f.tapeDeemphasis.processSample (y)));
        y = f.tapeTopCut.processSample (y);
        float bumped = f.tapeHeadBump.processSample (y);
        // The low bump is blended in by the tape amount m.
        bumped = bumped + (f.tapeLowBump.processSample (bumped) - bumped) * m;
        float& lp = lowPass[(size_t) ch];
        lp = lp + (bumped - lp) * lambda;

        // t cross-fades bumped with its low-passed copy, and the gate blends the scaled result
        // over p; gate 0 leaves p.
        x[ch][n] = p + gate * (((1.0f - t) * bumped + t * lp) * dbToGain (-7.0f * m) - p);
    }
}
} // namespace reference
