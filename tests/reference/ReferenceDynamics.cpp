/*
 * Holds the per-sample dynamics after the stages: an auto gain that matches the processed level to
 * the dry level, and a per-channel output limiter. The chain calls AutoGain in a fixed order:
 * prepare once, then per sub-block updateSignature, runs, gainFor for each sample and countDown.
 * updateSignature turns settings moves into the holdA and holdB counts; gainFor reads holdA to
 * pick the fast glide, and countDown ages both holds. gainFor tracks mean squares and peaks, gates
 * on level, glides a matching gain and caps it with a peak guard.
 */
#include "ReferenceDynamics.h"

#include "GainTable.h"

#include <limits>

namespace reference
{
namespace
{
double step (double x, double s)
{
    // Rounds to the nearest multiple of s, e.g. step(3.27, 0.1) = 3.3.
    return s * std::round (x / s);
}

double signatureOf (const Settings& s)
{
    using namespace ParamIds;
    auto p = [&s] (RawIndex i) { return (double) s[i]; };
    // A weighted sum of the quantised settings, so moves smaller than a quantum leave it
    // unchanged.
    return 13.0 * (s.isOn (rawClarityOn) ? 1.0 : 0.0) + 1.7 * step (p (rawToneTilt), 0.1)
           + step (p (rawInputGain), 0.1) + 1.9 * step (p (rawDepthGain), 0.1)
           + 0.01 * step (p (rawLowCutFreq), 10.0) + 0.02 * step (p (rawHighCutFreq), 10.0)
           + 0.03 * step (p (rawOutputHpf), 10.0) + 0.04 * step (p (rawOutputLpf), 10.0)
           + 0.05 * step (p (rawTubeMix), 0.5) + 0.06 * step (p (rawTapeMix), 0.5)
           + 0.07 * step (p (rawFetMix), 0.5) + 0.08 * step (p (rawSslMix), 0.5)
           + 0.09 * step (p (rawUreiMix), 0.5) + 0.1 * step (p (rawNeveMix), 0.5) + 11.0 * s.choice (rawClipMode);
}
} // namespace

void AutoGain::prepare (double fs, const Settings& s)
{
    *this = AutoGain {};
    rate = fs;
    // NaN makes the first updateSignature count as changed.
    signature = std::numeric_limits<double>::quiet_NaN();
    previousInputGain = s[ParamIds::rawInputGain];
    previousOn = s.isOn (ParamIds::rawAutoGainOn);
    ms6 = decayOf (6.0f, fs);
    ms100 = decayOf (100.0f, fs);
    pk1_5 = decayOf (1.5f, fs);
    pk80 = decayOf (80.0f, fs);
    glide22 = stepOf (22.0f, fs);
    glide34 = stepOf (34.0f, fs);
    glide4 = stepOf (4.0f, fs);
    guard12 = stepOf (12.0f, fs);
    guard120 = stepOf (120.0f, fs);
    enable20 = stepOf (20.0f, fs);
    lo = dbToGain (-24.0f);
    hi = dbToGain (24.0f);
    onLevel = dbToGain (-72.0f);
    offLevel = dbToGain (-78.0f);
    plus3 = dbToGain (3.0f);
}

void AutoGain::updateSignature (const Settings& s)
{
    const double inputGain = s[ParamIds::rawInputGain];
    // Moved means the input gain shifted by at least 0.05 since the previous sub-block.
    const bool moved = std::abs (inputGain - (double) previousInputGain) >= 0.05;
    previousInputGain = s[ParamIds::rawInputGain];

    const double sig = signatureOf (s);
    const bool changed = ! std::isfinite (signature) || std::abs (sig - signature) > 1.0e-6;
    const bool on = s.isOn (ParamIds::rawAutoGainOn);
    const bool toggled = on != previousOn;
    previousOn = on;

    if (moved)
        holdA = std::max (holdA, (int) (rate * 0.09));
    // holdB blocks re-arming, except on an input-gain move. An unrecorded change keeps testing as
    // changed and is taken once holdB runs out. At 48 kHz, holdA is 4320 samples for a move and
    // both holds are 2160 samples for a change.
    if ((changed || toggled) && (moved || holdB < 1))
    {
        signature = sig;
        holdA = std::max (holdA, (int) (rate * 0.045));
        holdB = std::max (holdB, (int) (rate * 0.045));
    }
}

bool AutoGain::runs (bool on) const
{
    // Keeps running after auto gain is turned off, until matching and guard have glided back to 1.
    return on || std::abs (matching - 1.0f) > 1.0e-5f || std::abs (guard - 1.0f) > 1.0e-5f;
}

float AutoGain::gainFor (float a, float b, bool on)
{
    // One-pole mean squares that rise through ms6 and fall through ms100.
    inMS = a * a + (inMS - a * a) * (a * a > inMS ? ms6 : ms100);
    outMS = b * b + (outMS - b * b) * (b * b > outMS ? ms6 : ms100);

    const float ri = std::sqrt (std::max (inMS, 0.0f));
    const float ro = std::sqrt (std::max (outMS, 0.0f));
    // Hysteresis: the gate opens only when both levels exceed onLevel and closes when either drops
    // below offLevel.
    if (gate)
    {
        if (ri < offLevel || ro < offLevel)
            gate = false;
    }
    else if (ri > onLevel && ro > onLevel)
    {
        gate = true;
    }

    const bool enabled = on && gate;
    enable = enable + ((enabled ? 1.0f : 0.0f) - enable) * enable20;

    // The target is the level ratio, limited to lo..hi and faded in by enable; it is 1 when either
    // mean square is tiny.
    const float m = inMS > 1.0e-12f && outMS > 1.0e-12f ? std::sqrt ((inMS + 1.0e-12f) / (outMS + 1.0e-12f)) : 1.0f;
    target = clampTo (lo, hi, 1.0f + (clampTo (lo, hi, m) - 1.0f) * enable);

    dryPeak = a + (dryPeak - a) * (a > dryPeak ? pk1_5 : pk80);
    wetPeak = b + (wetPeak - b) * (b > wetPeak ? pk1_5 : pk80);

    // holdA forces glide4. Otherwise glide34 is used while matching sits at or below the target,
    // and glide22 above it.
    const float k = holdA > 0 ? glide4 : (matching <= target ? glide34 : glide22);
    matching = matching + (target - matching) * k;

    float d = 1.0f;
    // If the matched wet peak would exceed plus3 times the dry peak, d becomes h/g, floored at
    // lo/matching. The guard falls through guard12 and recovers through guard120.
    if (enabled && matching > 1.0f)
    {
        const float g = matching * wetPeak + 1.0e-12f;
        const float h = plus3 * dryPeak + 1.0e-12f;
        if (g > h)
        {
            const float d1 = matching <= 1.0e-6f ? 1.0f : clampTo (0.0f, 1.0f, lo / matching);
            d = d1 > h / g ? d1 : std::min (1.0f, h / g);
        }
    }
    guard = guard + (d - guard) * (guard > d ? guard12 : guard120);

    return clampTo (lo, hi, guard * matching * (on ? 1.0592537f : 1.0f));
}

void AutoGain::countDown (int numSamples)
{
    holdA = std::max (0, holdA - numSamples);
    holdB = std::max (0, holdB - numSamples);
}

float Limiter::process (float x, Filter& detector, float w, float attack, float release, float recovery)
{
    const float det = w * std::abs (detector.processSample (x)) + (1.0f - w) * std::abs (x);
    // The envelope rises through attack and falls through release.
    envelope = det + (envelope - det) * (envelope < det ? attack : release);
    float o = envelope > 0.9988487f ? 0.9988487f / envelope : 1.0f;
    // A falling gain applies at once; a rising one eases back through recovery.
    if (gain <= o)
        o = (1.0f - recovery) * o + recovery * gain;
    gain = o;
    return clampTo (-0.9996546f, 0.9996546f, x * o);
}
} // namespace reference
