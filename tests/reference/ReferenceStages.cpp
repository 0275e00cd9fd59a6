/*
 * Runs the reference chain's per-sample stages as free functions: each takes its stage input and
 * the sample's SampleInputs, runs the channel filters it needs, and returns the output. Tube,
 * punch, quor and warmth blend a driven, shaped signal with a dry one, and each returns its input
 * unchanged when its amount is 0. The filters keep state between samples, so each stage must be
 * called once per sample and channel, in chain order. Some stages run a filter even when its
 * output is not used, which keeps that filter's state current if the amount later changes.
 */
#include "ReferenceStages.h"

#include "GainTable.h"
#include "ReferenceSettings.h"
#include "dsp/FastTanh.h"

namespace reference
{
float tanhOf (float x) { return fastTanh (x); }

float shapeTube (float a, float k) { return tanhOf (a * (10.0f * k + 1.0f)); }
float shapePunch (float a) { return tanhOf (a - 0.333f * a * a * a + 0.01f * a * a); }
float shapeQuor (float a)
{
    const float a2 = a * a;
    return tanhOf (0.2f * a2 + a - 0.6f * a2 * a + 0.4f * a2 * a2);
}
float shapeWarmth (float a)
{
    const float a2 = a * a;
    return tanhOf (0.3f * a2 + a - 0.1f * a2 * a);
}
float shapeTapeAsymmetric (float a) { return a > 0.0f ? tanhOf (a) : tanhOf (0.8f * a); }

float modeSoftClip (float x, const SampleInputs& in)
{
    // A rational soft clip x / (1 + |x|·c) whose strength c is 0.1 per quorFlag plus 0.16 per
    // quorterFlag. With both flags at 0 it passes x unchanged, and the output magnitude always
    // stays below 1/c; with quorFlag 1 and x = 2 the result is 2 / 1.2 ≈ 1.667.
    return x / (1.0f + std::abs (x) * (0.1f * in.quorFlag + 0.16f * in.quorterFlag));
}

float inputStage (float x, ChannelFilters& f, const SampleInputs& in)
{
    // Both gains are applied before the high-pass, and the low-pass runs on the high-pass output.
    return f.inputLowPass.processSample (f.inputHighPass.processSample (x * in.inputGain * in.driveInGain));
}

float tiltAndClarity (float a, ChannelFilters& f, const SampleInputs& in)
{
    // t weights the boost pair and u the cut pair, and at most one of them is nonzero. A toneDb of
    // +6 gives t = 0.5 and u = 0, and a toneDb of −12 or lower gives u = 1.
    const float t = clampTo (0.0f, 1.0f, in.toneDb / 12.0f);
    const float u = clampTo (0.0f, 1.0f, -in.toneDb / 12.0f);
    // All four tilt filters and both clarity filters run on every sample, even when their weight
    // is zero.
    const float up = f.tiltHighShelfBoost.processSample (f.tiltLowShelfCut.processSample (a));
    const float down = f.tiltHighShelfCut.processSample (f.tiltLowShelfBoost.processSample (a));
    const float brightUp = f.clarityBoost.processSample (a);
    const float brightDown = f.clarityCut.processSample (a);
    const float normal = a + t * (up - a) + u * (down - a);
    const float bright = a + t * (brightUp - a) + u * (brightDown - a);
    // clarity cross-fades the plain tilt with the clarity-filter tilt, and the same t and u weight
    // both.
    return (1.0f - in.clarity) * normal + in.clarity * bright;
}

float tubeStage (float y, ChannelFilters& f, const SampleInputs& in)
{
    const float m = in.tube;
    const float k = mixCurve (m);
    const float v = f.tubeMid.processSample (y);
    // The wet path shapes the tubeMid-filtered v, but the dry path keeps the unfiltered y.
    // mixCurve(1) = 1.5·0.5 + 0.25 = 1, so at tube 1 the output is fully wet. At tube 0.5, k =
    // 0.25 and the shaper's gain is 3.5.
    return dbToGain (-7.5f * m) * shapeTube (v, k) * k + (1.0f - k) * y;
}

float punchStage (float x, ChannelFilters& f, const SampleInputs& in)
{
    const float m = in.punch;
    // The presence filter runs before the amount check, so it keeps its state while the stage is
    // off. The negated test also returns x for a NaN amount.
    const float p = f.punchPresence.processSample (x);
    if (! (m > 1.0e-5f))
        return x;
    const float k = mixCurve (m);
    const float a = (3.0f * k + 1.0f) * p;
    // The dry share uses the filtered p rather than x, so a barely nonzero amount already gives
    // the presence-filtered signal.
    return shapePunch (a) * dbToGain (-2.5f * m) * k + (1.0f - k) * p;
}

float quorStage (float x, const SampleInputs& in)
{
    const float m = in.quor;
    // The input is clamped to ±1 before the drive 6·mixCurve(m) + 1, which is 7 at quor 1. The
    // wet/dry weight is m itself, not the curve.
    const float a = (6.0f * mixCurve (m) + 1.0f) * clampTo (-1.0f, 1.0f, x);
    return dbToGain (-6.5f * m) * 1.1220185f * shapeQuor (a) * m + (1.0f - m) * x;
}

float warmthStage (float x, ChannelFilters& f, const SampleInputs& in)
{
    const float m = in.warmth;
    // cleanFlag at 1 scales the amount by 0.7, so warmth 1 gives k = 0.7.
    const float k = (1.0f - 0.3f * in.cleanFlag) * m;
    const float e = f.warmthAirCut.processSample (x);
    if (k > 1.0e-5f)
    {
        const float a = (6.0f * k + 1.0f) * e;
        return f.warmthLowBump.processSample (dbToGain (-5.5f * m) * shapeWarmth (a) * k + (1.0f - k) * e);
    }
    // When the stage is off, the low-bump filter is still fed the dry sample so its state follows
    // the signal, and its output is dropped.
    f.warmthLowBump.processSample (x);
    return x;
}

float depthStage (float x, ChannelFilters& f, const SampleInputs& in)
{
    const float d = in.depthDb / 24.0f;
    const float boosted = f.depthBoost.processSample (x);
    const float cut = f.depthCut.processSample (x);
    // At +12 dB, d is 0.5 and half of the boosted difference is added. At −24 dB or lower the full
    // cut applies. modeLevelGain scales the result in every case.
    return (x + clampTo (0.0f, 1.0f, d) * (boosted - x) + clampTo (0.0f, 1.0f, -d) * (cut - x)) * in.modeLevelGain;
}

float outputStage (float x, ChannelFilters& f, const SampleInputs& in)
{
    const float shaped = f.antiAliasLowPass.processSample (
        f.outputLowPass.processSample (f.outputHighPass.processSample (in.driveOutGain * x * in.outputGain)));
    return f.dcBlocker.processSample (shaped);
}
} // namespace reference
