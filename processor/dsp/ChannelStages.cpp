#include "ChannelStages.h"

#include "../GainTable.h"
#include "FilterBlock.h"
#include "TransferCurves.h"

namespace
{
float clamp01 (float x) noexcept
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

constexpr float flavourThreshold = 1.0e-5f;

/** k: WARMTH's share, 70 % of its amount in CLEAN. */
float warmthShare (const SampleValues& v, int n) noexcept
{
    return (1.0f - 0.3f * v.cleanFlag[n]) * v.warmthAmount[n];
}
} // namespace

void processInputStage (float* x, int numSamples, int ch, FilterBank& filters, const SampleValues& v) noexcept
{
    for (int n = 0; n < numSamples; ++n)
        x[n] = x[n] * v.inputGain[n] * v.driveInGain[n];
    filterInPlace (filters.inputHighPass[(size_t) ch], x, numSamples);
    filterInPlace (filters.inputLowPass[(size_t) ch], x, numSamples);
}

void processTiltAndClarity (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v, Scratch& s) noexcept
{
    const auto c = (size_t) ch;
    float* up = s.a.data();
    float* down = s.b.data();
    float* brightUp = s.c.data();
    float* brightDown = s.d.data();
    filterBlock (f.tiltLowShelfCut[c], x, up, numSamples);
    filterInPlace (f.tiltHighShelfBoost[c], up, numSamples);
    filterBlock (f.tiltLowShelfBoost[c], x, down, numSamples);
    filterInPlace (f.tiltHighShelfCut[c], down, numSamples);
    filterBlock (f.clarityBoost[c], x, brightUp, numSamples);
    filterBlock (f.clarityCut[c], x, brightDown, numSamples);

    for (int n = 0; n < numSamples; ++n)
    {
        const float a = x[n];
        const float t = clamp01 (v.toneDb[n] / 12.0f);
        const float u = clamp01 (-v.toneDb[n] / 12.0f);
        const float normal = a + t * (up[n] - a) + u * (down[n] - a);
        const float bright = a + t * (brightUp[n] - a) + u * (brightDown[n] - a);
        x[n] = (1.0f - v.clarity[n]) * normal + v.clarity[n] * bright;
    }
}

void processTubeStage (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v, Scratch& s) noexcept
{
    float* mid = s.a.data();
    filterBlock (f.tubeMid[(size_t) ch], x, mid, numSamples);
    for (int n = 0; n < numSamples; ++n)
    {
        const float m = v.tubeAmount[n];
        const float k = mixAmountCurve (m);
        x[n] = v.tubeTrim[n] * shapeTube (mid[n], k) * k + (1.0f - k) * x[n];
    }
}

void processPunchStage (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v, Scratch& s) noexcept
{
    float* presence = s.a.data();
    filterBlock (f.punchPresence[(size_t) ch], x, presence, numSamples);
    for (int n = 0; n < numSamples; ++n)
    {
        // Both sides are computed and one is picked, which keeps the loop branch-free.
        const float m = v.punchAmount[n];
        const float k = mixAmountCurve (m);
        const float p = presence[n];
        const float punched = shapePunch ((3.0f * k + 1.0f) * p) * v.punchTrim[n] * k + (1.0f - k) * p;
        x[n] = m > flavourThreshold ? punched : x[n];
    }
}

void processQuorStage (float* x, int numSamples, const SampleValues& v) noexcept
{
    for (int n = 0; n < numSamples; ++n)
    {
        const float m = v.quorAmount[n];
        const float a = (6.0f * mixAmountCurve (m) + 1.0f) * juce::jlimit (-1.0f, 1.0f, x[n]);
        x[n] = v.quorTrim[n] * 1.1220185f * shapeQuor (a) * m + (1.0f - m) * x[n];
    }
}

void processWarmthStage (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v, Scratch& s) noexcept
{
    float* __restrict air = s.a.data();
    float* __restrict shaped = s.b.data();
    float* __restrict out = x;
    filterBlock (f.warmthAirCut[(size_t) ch], out, air, numSamples);
    for (int n = 0; n < numSamples; ++n)
    {
        const float k = warmthShare (v, n);
        const float e = air[n];
        const float untouched = out[n];
        const float warmed = v.warmthTrim[n] * shapeWarmth ((6.0f * k + 1.0f) * e) * k + (1.0f - k) * e;
        shaped[n] = k > flavourThreshold ? warmed : untouched; // the low bump keeps running on the untouched signal
    }
    filterInPlace (f.warmthLowBump[(size_t) ch], shaped, numSamples);
    for (int n = 0; n < numSamples; ++n)
    {
        const float k = warmthShare (v, n);
        const float untouched = out[n];
        const float warmed = shaped[n];
        out[n] = k > flavourThreshold ? warmed : untouched;
    }
}

void processDepthStage (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v, Scratch& s) noexcept
{
    float* boosted = s.a.data();
    float* cut = s.b.data();
    filterBlock (f.depthBoost[(size_t) ch], x, boosted, numSamples);
    filterBlock (f.depthCut[(size_t) ch], x, cut, numSamples);
    for (int n = 0; n < numSamples; ++n)
    {
        const float d = v.depthDb[n] / 24.0f;
        x[n] = (x[n] + clamp01 (d) * (boosted[n] - x[n]) + clamp01 (-d) * (cut[n] - x[n])) * v.modeLevelGain[n];
    }
}

void processOutputStage (float* x, int numSamples, int ch, FilterBank& f, const SampleValues& v) noexcept
{
    const auto c = (size_t) ch;
    for (int n = 0; n < numSamples; ++n)
        x[n] = v.driveOutGain[n] * x[n] * v.outputGain[n];
    filterInPlace (f.outputHighPass[c], x, numSamples);
    filterInPlace (f.outputLowPass[c], x, numSamples);
    filterInPlace (f.antiAliasLowPass[c], x, numSamples);
    filterInPlace (f.dcBlocker[c], x, numSamples);
}

void applyStereoBleed (float* left, float* right, int numSamples) noexcept
{
    for (int n = 0; n < numSamples; ++n)
    {
        const float l = left[n];
        const float r = right[n];
        left[n] = l + 0.001f * r;
        right[n] = r + 0.001f * l;
    }
}
