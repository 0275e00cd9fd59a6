/*
 * Keeps the processed signal at the dry signal's loudness. Each sub-block, updateSignature
 * compares a weighted sum of quantised settings with the stored one to arm two countdown holds,
 * and isActive decides whether process runs. process feeds every sample's dry and wet peaks
 * through computeSampleGain. That function follows mean-square and peak levels, gates on silence,
 * glides a matching gain toward the level ratio and trims it with a peak guard; process then
 * multiplies each channel by the resulting gains.
 */
#include "AutoGain.h"

#include "../GainTable.h"
#include "TimeConstants.h"

#include <cmath>
#include <limits>

namespace
{
double quantise (double x, double step) noexcept
{
    return step * std::round (x / step);
}

// Rounding to each setting's step ignores changes under half a step; tone tilt going from 0.0 to
// 0.1 adds 1.7 × 0.1 = 0.17.
double settingsSignature (const RawParameterValues& raw) noexcept
{
    using namespace ParamIds;
    auto p = [&raw] (RawIndex i) { return (double) raw[i]; };
    return 13.0 * (raw.isOn (rawClarityOn) ? 1.0 : 0.0) + 1.7 * quantise (p (rawToneTilt), 0.1)
           + quantise (p (rawInputGain), 0.1) + 1.9 * quantise (p (rawDepthGain), 0.1)
           + 0.01 * quantise (p (rawLowCutFreq), 10.0) + 0.02 * quantise (p (rawHighCutFreq), 10.0)
           + 0.03 * quantise (p (rawOutputHpf), 10.0) + 0.04 * quantise (p (rawOutputLpf), 10.0)
           + 0.05 * quantise (p (rawTubeMix), 0.5) + 0.06 * quantise (p (rawTapeMix), 0.5)
           + 0.07 * quantise (p (rawFetMix), 0.5) + 0.08 * quantise (p (rawSslMix), 0.5)
           + 0.09 * quantise (p (rawUreiMix), 0.5) + 0.1 * quantise (p (rawNeveMix), 0.5)
           + 11.0 * (double) raw.choice (rawClipMode);
}
} // namespace

void AutoGain::prepare (int maxBlockSize, double fs, const RawParameterValues& raw)
{
    sampleRate = fs;
    gains.assign ((size_t) maxBlockSize, 1.0f);
    start (raw);

    // Rate-dependent, so every prepare remakes them; the gate's on and off levels sit 6 dB apart
    // for hysteresis.
    msRise = decayCoefficient (6.0f, fs);
    msFall = decayCoefficient (100.0f, fs);
    peakRise = decayCoefficient (1.5f, fs);
    peakFall = decayCoefficient (80.0f, fs);
    glideDown = stepCoefficient (22.0f, fs);
    glideUp = stepCoefficient (34.0f, fs);
    glideFast = stepCoefficient (4.0f, fs);
    guardDown = stepCoefficient (12.0f, fs);
    guardUp = stepCoefficient (120.0f, fs);
    enableStep = stepCoefficient (20.0f, fs);
    lo = dbToGain (-24.0f);
    hi = dbToGain (24.0f);
    gateOnLevel = dbToGain (-72.0f);
    gateOffLevel = dbToGain (-78.0f);
    plus3 = dbToGain (3.0f);
}

void AutoGain::start (const RawParameterValues& raw) noexcept
{
    resetState();
    holdA = holdB = 0;
    // A NaN signature makes the next updateSignature count the settings as changed.
    signature = std::numeric_limits<double>::quiet_NaN();
    previousInputGain = raw[ParamIds::rawInputGain];
    previousAutoGainOn = raw.isOn (ParamIds::rawAutoGainOn);
}

void AutoGain::resetState() noexcept
{
    followers = {};
}

bool AutoGain::hasFiniteState() const noexcept
{
    const auto& f = followers;
    for (float x : { f.inMS, f.outMS, f.dryPeakEnv, f.wetPeakEnv, f.matchingGain, f.matchingTarget, f.guard, f.enable })
        if (! std::isfinite (x))
            return false;
    return true;
}

void AutoGain::updateSignature (const RawParameterValues& raw) noexcept
{
    const double inputGain = raw[ParamIds::rawInputGain];
    const bool moved = std::abs (inputGain - (double) previousInputGain) >= 0.05;
    previousInputGain = (float) inputGain;

    const double s = settingsSignature (raw);
    const bool changed = ! std::isfinite (signature) || std::abs (s - signature) > 1.0e-6;
    const bool on = raw.isOn (ParamIds::rawAutoGainOn);
    const bool toggled = on != previousAutoGainOn;
    previousAutoGainOn = on;

    if (moved)
        holdA = std::max (holdA, (int) (sampleRate * 0.09));

    // Storing the signature and arming both holds for 0.045 s (2160 samples at 48 kHz) waits for a
    // moved input gain or an expired holdB, so a change made while holdB runs is taken up on a
    // later sub-block.
    if ((changed || toggled) && (moved || holdB < 1))
    {
        signature = s;
        const int fastGlide = (int) (sampleRate * 0.045);
        holdA = std::max (holdA, fastGlide);
        holdB = std::max (holdB, fastGlide);
    }
}

inline float AutoGain::computeSampleGain (Followers& f, float a, float b, bool autoGainOn) const noexcept
{
    const float a2 = a * a;
    const float b2 = b * b;
    f.inMS = a2 + (f.inMS - a2) * (a2 > f.inMS ? msRise : msFall);
    f.outMS = b2 + (f.outMS - b2) * (b2 > f.outMS ? msRise : msFall);

    const float ri = std::sqrt (std::max (f.inMS, 0.0f));
    const float ro = std::sqrt (std::max (f.outMS, 0.0f));
    // Opening needs both levels above gateOnLevel and closing needs either below gateOffLevel, so
    // levels between the two keep the gate as it was.
    if (f.gateOpen)
        f.gateOpen = ! (ri < gateOffLevel || ro < gateOffLevel);
    else
        f.gateOpen = ri > gateOnLevel && ro > gateOnLevel;

    const bool enabled = autoGainOn && f.gateOpen;
    f.enable += ((enabled ? 1.0f : 0.0f) - f.enable) * enableStep;

    // The RMS ratio: inMS 0.01 and outMS 0.0025 give m = 2. enable fades it in, so the target
    // eases to 1 while the gate is shut or the switch is off.
    const float m = (f.inMS > 1.0e-12f && f.outMS > 1.0e-12f) ? std::sqrt ((f.inMS + 1.0e-12f) / (f.outMS + 1.0e-12f)) : 1.0f;
    f.matchingTarget = juce::jlimit (lo, hi, 1.0f + (juce::jlimit (lo, hi, m) - 1.0f) * f.enable);

    f.dryPeakEnv = a + (f.dryPeakEnv - a) * (a > f.dryPeakEnv ? peakRise : peakFall);
    f.wetPeakEnv = b + (f.wetPeakEnv - b) * (b > f.wetPeakEnv ? peakRise : peakFall);

    const float glide = holdA > 0 ? glideFast : (f.matchingGain <= f.matchingTarget ? glideUp : glideDown);
    f.matchingGain += (f.matchingTarget - f.matchingGain) * glide;

    float guardTarget = 1.0f;
    // The guard only trims a boost. If the boosted wet peak passes the dry peak by more than 3 dB,
    // it targets h / g, never below lo / matchingGain. Example: matchingGain 2, wet peak 0.5 and
    // dry peak 0.25 give g = 1, h ≈ 0.353, target ≈ 0.353.
    if (enabled && f.matchingGain > 1.0f)
    {
        const float g = f.matchingGain * f.wetPeakEnv + 1.0e-12f;
        const float h = plus3 * f.dryPeakEnv + 1.0e-12f;
        if (g > h)
        {
            const float d1 = f.matchingGain <= 1.0e-6f ? 1.0f : juce::jlimit (0.0f, 1.0f, lo / f.matchingGain);
            guardTarget = d1 > h / g ? d1 : std::min (1.0f, h / g);
        }
    }
    f.guard += (guardTarget - f.guard) * (f.guard > guardTarget ? guardDown : guardUp);

    return juce::jlimit (lo, hi, f.guard * f.matchingGain * (autoGainOn ? onLift : 1.0f));
}

bool AutoGain::isActive (bool autoGainOn) const noexcept
{
    return autoGainOn || std::abs (followers.matchingGain - 1.0f) > 1.0e-5f || std::abs (followers.guard - 1.0f) > 1.0e-5f;
}

void AutoGain::process (float* const* wet, const float* const* dry, int numChannels, int numSamples,
                        const SampleValues& v, bool autoGainOn) noexcept
{
    const int second = numChannels >= 2 ? 1 : 0;
    auto f = followers;
    for (int n = 0; n < numSamples; ++n)
    {
        const float a = std::max (std::abs (dry[0][n]), std::abs (dry[second][n]));
        // The wet level is taken before the output gain, so the output gain setting is not
        // compensated away; the 1e-6 floor avoids dividing by zero.
        const float b = std::max (std::abs (wet[0][n]), std::abs (wet[second][n])) / std::max (v.outputGain[n], 1.0e-6f);
        gains[(size_t) n] = computeSampleGain (f, a, b, autoGainOn);
    }
    followers = f;

    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::multiply (wet[ch], gains.data(), numSamples);
}

void AutoGain::countDownHolds (int numSamples) noexcept
{
    holdA = std::max (0, holdA - numSamples);
    holdB = std::max (0, holdB - numSamples);
}
