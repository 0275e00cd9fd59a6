/*
 * Each stage first lets the lane runners (filterChannels, runBiquadLanes, runBiquadChains) write
 * filtered copies into Scratch or filter x in place, and most then mix per sample using the
 * vectors in SampleValues. The flavour stages crossfade as k · shaped + (1 − k) · unshaped. PUNCH
 * and WARMTH keep their input outright at amounts up to flavourThreshold, while their filters keep
 * running.
 */
#include "ChannelStages.h"

#include "../GainTable.h"
#include "FilterBlock.h"
#include "TransferCurves.h"
#include "VectorClones.h"

namespace
{
float clamp01 (float x) noexcept
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

// Amounts at or below this switch PUNCH and WARMTH to passing their input through.
constexpr float flavourThreshold = 1.0e-5f;

/** k: WARMTH's share, 70 % of its amount in CLEAN. */
float warmthShare (const SampleValues& v, int n) noexcept
{
    return (1.0f - 0.3f * v.cleanFlag[n]) * v.warmthAmount[n];
}
} // namespace

QUOR_VECTOR_CLONES
void processInputStage (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v) noexcept
{
    // The gains come first so both filters see the gained signal; each chain runs the channel's
    // high-pass then low-pass in place on y.
    BiquadChain chains[2] {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* y = x[ch];
        for (int n = 0; n < numSamples; ++n)
            y[n] = y[n] * v.inputGain[n] * v.driveInGain[n];
        const auto c = (size_t) ch;
        chains[ch] = { &f.inputChainLanes[c], { &f.inputHighPass[c], &f.inputLowPass[c] }, y, y };
    }
    runBiquadChains (chains, numChannels, 2, numSamples);
}

QUOR_VECTOR_CLONES
void processTiltAndClarity (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v,
                            Scratch& s) noexcept
{
    // Per channel: up = high-shelf boost after low-shelf cut, down = high-shelf
    // cut after low-shelf boost, and the two clarity shelves, all on x.
    float* up[] = { s.a.data(), s.e.data() };
    float* down[] = { s.b.data(), s.f.data() };
    float* brightUp[] = { s.c.data(), s.g.data() };
    float* brightDown[] = { s.d.data(), s.h.data() };

    // Slot 4·ch + i holds filter i of channel ch, so two channels fill all eight lanes, each
    // reading x[ch] and writing its own scratch buffer. The second pass takes two slots per
    // channel and works in place on up and down.
    const IirFilter* first[8] {};
    const float* firstIn[8] {};
    float* firstOut[8] {};
    const IirFilter* second[4] {};
    const float* secondIn[4] {};
    float* secondOut[4] {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto c = (size_t) ch;
        const IirFilter* filters[] = { &f.tiltLowShelfCut[c], &f.tiltLowShelfBoost[c], &f.clarityBoost[c], &f.clarityCut[c] };
        float* outputs[] = { up[ch], down[ch], brightUp[ch], brightDown[ch] };
        for (int i = 0; i < 4; ++i)
        {
            first[4 * ch + i] = filters[i];
            firstIn[4 * ch + i] = x[ch];
            firstOut[4 * ch + i] = outputs[i];
        }
        second[2 * ch] = &f.tiltHighShelfBoost[c];
        second[2 * ch + 1] = &f.tiltHighShelfCut[c];
        secondIn[2 * ch] = secondOut[2 * ch] = up[ch];
        secondIn[2 * ch + 1] = secondOut[2 * ch + 1] = down[ch];
    }
    runBiquadLanes (f.tiltLanes, first, firstIn, firstOut, 4 * numChannels, numSamples);
    runBiquadLanes (f.tiltSecondLanes, second, secondIn, secondOut, 2 * numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* y = x[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            const float a = y[n];
            // t and u are never both non-zero. Tone +6 gives t = 0.5 and u = 0, halfway from the
            // dry sample to the tilted one; tone −12 or below gives u = 1, the full cut path.
            const float t = clamp01 (v.toneDb[n] / 12.0f);
            const float u = clamp01 (-v.toneDb[n] / 12.0f);
            const float normal = a + t * (up[ch][n] - a) + u * (down[ch][n] - a);
            const float bright = a + t * (brightUp[ch][n] - a) + u * (brightDown[ch][n] - a);
            y[n] = (1.0f - v.clarity[n]) * normal + v.clarity[n] * bright;
        }
    }
}

QUOR_VECTOR_CLONES
void processTubeStage (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v,
                       Scratch& s) noexcept
{
    float* mids[] = { s.a.data(), s.b.data() };
    filterChannels (f.tubeMidLanes, f.tubeMid, x, mids, numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* y = x[ch];
        const float* mid = mids[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            const float m = v.tubeAmount[n];
            const float k = mixAmountCurve (m);
            // The shaped mid peak is crossfaded with the unfiltered input, so at k = 0 y comes
            // back unchanged although the mid filter still ran.
            y[n] = v.tubeTrim[n] * shapeTube (mid[n], k) * k + (1.0f - k) * y[n];
        }
    }
}

QUOR_VECTOR_CLONES
void processPunchStage (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v,
                        Scratch& s) noexcept
{
    float* presences[] = { s.a.data(), s.b.data() };
    filterChannels (f.punchPresenceLanes, f.punchPresence, x, presences, numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* y = x[ch];
        const float* presence = presences[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            // Both sides are computed and one is picked, which keeps the loop branch-free.
            const float m = v.punchAmount[n];
            const float k = mixAmountCurve (m);
            const float p = presence[n];
            // Unlike TUBE, the unshaped side is the presence-filtered p, so any amount above the
            // threshold sends the whole signal through the presence peak; the clip's drive is 3k +
            // 1, which is 4 at k = 1.
            const float punched = shapePunch ((3.0f * k + 1.0f) * p) * v.punchTrim[n] * k + (1.0f - k) * p;
            y[n] = m > flavourThreshold ? punched : y[n];
        }
    }
}

QUOR_VECTOR_CLONES
void processQuorStage (float* x, int numSamples, const SampleValues& v) noexcept
{
    for (int n = 0; n < numSamples; ++n)
    {
        const float m = v.quorAmount[n];
        // The signal is clamped to ±1 before the drive 6·c(m) + 1, and the crossfade uses the raw
        // amount m, not the curved one.
        const float a = (6.0f * mixAmountCurve (m) + 1.0f) * juce::jlimit (-1.0f, 1.0f, x[n]);
        x[n] = v.quorTrim[n] * 1.1220185f * shapeQuor (a) * m + (1.0f - m) * x[n];
    }
}

QUOR_VECTOR_CLONES
void processWarmthStage (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v,
                         Scratch& s) noexcept
{
    float* airs[] = { s.a.data(), s.b.data() };
    float* shapes[] = { s.c.data(), s.d.data() };
    filterChannels (f.warmthAirCutLanes, f.warmthAirCut, x, airs, numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* __restrict air = airs[ch];
        const float* __restrict untouchedIn = x[ch];
        float* __restrict shaped = shapes[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            const float k = warmthShare (v, n);
            const float e = air[n];
            const float untouched = untouchedIn[n];
            // The drive is 6k + 1 and, as in PUNCH, the unshaped side is the filtered e, so above
            // the threshold the air cut stays in the signal.
            const float warmed = v.warmthTrim[n] * shapeWarmth ((6.0f * k + 1.0f) * e) * k + (1.0f - k) * e;
            shaped[n] = k > flavourThreshold ? warmed : untouched; // the low bump keeps running on the untouched signal
        }
    }
    filterChannels (f.warmthLowBumpLanes, f.warmthLowBump, shapes, shapes, numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* __restrict out = x[ch];
        const float* __restrict shaped = shapes[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            const float k = warmthShare (v, n);
            const float untouched = out[n];
            const float warmed = shaped[n];
            // At or below the threshold x is kept, so at amount 0 the stage returns its input
            // untouched, with neither the air cut nor the low bump applied.
            out[n] = k > flavourThreshold ? warmed : untouched;
        }
    }
}

QUOR_VECTOR_CLONES
void processDepthStage (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v,
                        Scratch& s) noexcept
{
    float* boosted[] = { s.a.data(), s.c.data() };
    float* cut[] = { s.b.data(), s.d.data() };
    const IirFilter* filters[4] {};
    const float* in[4] {};
    float* out[4] {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        filters[2 * ch] = &f.depthBoost[(size_t) ch];
        filters[2 * ch + 1] = &f.depthCut[(size_t) ch];
        in[2 * ch] = in[2 * ch + 1] = x[ch];
        out[2 * ch] = boosted[ch];
        out[2 * ch + 1] = cut[ch];
    }
    runBiquadLanes (f.depthLanes, filters, in, out, 2 * numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* y = x[ch];
        for (int n = 0; n < numSamples; ++n)
        {
            // Depth +12 gives d = 0.5, halfway from the input to the boosted copy; −24 or below
            // takes the cut copy fully. modeLevelGain then scales every sample.
            const float d = v.depthDb[n] / 24.0f;
            y[n] = (y[n] + clamp01 (d) * (boosted[ch][n] - y[n]) + clamp01 (-d) * (cut[ch][n] - y[n])) * v.modeLevelGain[n];
        }
    }
}

QUOR_VECTOR_CLONES
void processOutputStage (float* const* x, int numChannels, int numSamples, FilterBank& f, const SampleValues& v) noexcept
{
    BiquadChain chains[2] {};
    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* y = x[ch];
        // Drive out and output gain come before the filters; the chain then runs output high-pass,
        // output low-pass, anti-alias low-pass and DC blocker in that order, in place.
        for (int n = 0; n < numSamples; ++n)
            y[n] = v.driveOutGain[n] * y[n] * v.outputGain[n];
        const auto c = (size_t) ch;
        chains[ch] = { &f.outputChainLanes[c], { &f.outputHighPass[c], &f.outputLowPass[c], &f.antiAliasLowPass[c], &f.dcBlocker[c] },
                       y, y };
    }
    runBiquadChains (chains, numChannels, 4, numSamples);
}

QUOR_VECTOR_CLONES
void applyStereoBleed (float* left, float* right, int numSamples) noexcept
{
    for (int n = 0; n < numSamples; ++n)
    {
        // Both samples are read before either is written, so each side gains the other's original
        // sample rather than one already carrying the bleed.
        const float l = left[n];
        const float r = right[n];
        left[n] = l + 0.001f * r;
        right[n] = r + 0.001f * l;
    }
}
