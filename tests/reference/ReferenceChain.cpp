/*
 * Renders the whole chain one sub-block at a time, then one sample at a time through every stage.
 * prepare sizes the dry buffer and the per-sample inputs table, sets each smoother's ramp time,
 * jumps the smoothers to the settings and posts a first filter design request. It must run before
 * processSubBlock, and numSamples may not exceed the prepared size. Each sub-block installs the
 * design posted by the previous one, retargets the smoothers, copies the dry signal, fills the
 * inputs table and runs processSample per sample. offerDesignInputs posts a new request only when
 * the inputs differ beyond set tolerances, so every design lands one sub-block late.
 */
#include "ReferenceChain.h"

#include "GainTable.h"
#include "ReferenceStages.h"

#include <limits>

namespace reference
{
using namespace ParamIds;

namespace
{
// Mode 0 gives 0.45 and mode 1 gives 0.75. Any other mode gives 0. The value feeds modeLevelDb and
// becomes a gain per sample in fillInputs.
float modeLevel (int mode)
{
    return mode == 0 ? 0.45f : (mode == 1 ? 0.75f : 0.0f);
}

// With jump the current value moves too, so nothing ramps; prepare uses this. processSubBlock
// passes false, so changes ramp over each smoother's own time.
void setTarget (juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& s, float target, bool jump)
{
    if (jump)
        s.setCurrentAndTargetValue (target);
    else
        s.setTargetValue (target);
}

// Two NaNs count as equal, and a NaN against a number counts as different. Otherwise the test is
// strictly greater, so a gap exactly equal to the tolerance is no change.
bool differs (float v, float p, float tolerance)
{
    if (std::isnan (v) || std::isnan (p))
        return std::isnan (v) != std::isnan (p);
    return std::abs (v - p) > tolerance;
}

// The order matches the held and limited arrays in offerDesignInputs: 0 low cut, 1 high cut, 2
// output high-pass, 3 output low-pass.
constexpr float DesignInputs::*cutFrequencies[] = { &DesignInputs::lowCutHz, &DesignInputs::highCutHz,
                                                    &DesignInputs::outputHpfHz, &DesignInputs::outputLpfHz };

/** held names the cut frequencies held short of their settings, now or in the
    last request: those count as changed when they move at all. */
bool designInputsDiffer (const DesignInputs& a, const DesignInputs& b, const std::array<bool, 4>& held)
{
    // A held frequency gets tolerance 0, so any movement posts a request; the others must move
    // more than 0.05 Hz.
    const auto cut = [&] (size_t i) { return held[i] ? 0.0f : 0.05f; };
    return differs (a.sampleRate, b.sampleRate, 1.0e-6f) || differs (a.lowCutHz, b.lowCutHz, cut (0))
           || differs (a.highCutHz, b.highCutHz, cut (1)) || differs (a.outputHpfHz, b.outputHpfHz, cut (2))
           || differs (a.outputLpfHz, b.outputLpfHz, cut (3)) || differs (a.tapeDrive, b.tapeDrive, 0.001f)
           || differs (a.tapeAmount, b.tapeAmount, 0.001f) || differs (a.tubeAmount, b.tubeAmount, 0.001f)
           || differs (a.punchAmount, b.punchAmount, 0.001f) || differs (a.warmthAmount, b.warmthAmount, 0.001f)
           || differs (a.q, b.q, 1.0e-4f);
}

/** A cut filter's next design lies within half an octave of the design in use,
    and within an octave per 5 ms of the audio since that design was installed. */
float withinReach (float wantedHz, float inUseHz, juce::int64 samplesInUse, double rate)
{
    // Example at 48 kHz: 5 ms is 240 samples. After 60 samples the reach is 2^0.25 ≈ 1.19, so with
    // 1000 Hz in use the result is clamped to about 841–1189 Hz. From 120 samples on, the cap of
    // half an octave applies.
    const double octaves = std::min (0.5, (double) samplesInUse / (0.005 * rate));
    const auto reach = (float) std::exp2 (octaves);
    return clampTo (inUseHz / reach, inUseHz * reach, wantedHz);
}

float tapeDriveFor (float amount)
{
    // Clamped to 0..1 whatever mixCurve returns. prepare, setTargets and the per-sub-block
    // tapeDrive all use this same mapping.
    return clampTo (0.0f, 1.0f, 1.6f * mixCurve (amount));
}

// While either the raw setting or the smoothed value is above 1e-5, the hold refills to length.
// Once both are below it, the hold counts down by whole sub-blocks, so the stage keeps running for
// about holdLength more samples.
void updateHold (int& hold, float rawAmount, float smoothed, int length, int numSamples)
{
    if (rawAmount > 1.0e-5f || smoothed > 1.0e-5f)
        hold = length;
    else if (hold > 0)
        hold = std::max (0, hold - numSamples);
}
} // namespace

void Chain::prepare (double fs, int numChannels, int maxBlockSize, const Settings& s)
{
    rate = fs;
    channels = numChannels;
    // At least 1, so the dry buffer and the inputs table are never empty, even when maxBlockSize
    // is 0.
    const int size = std::max (1, maxBlockSize);

    filters.prepare (fs, numChannels, s[rawOutputHpf], s[rawOutputLpf]);
    dry.setSize (numChannels, size);
    inputs.assign ((size_t) size, SampleInputs {});

    tapeStage.prepare (fs, numChannels, s.amount (rawTapeMix));
    walk = 0.0f;
    drift = 0.0f;
    // Applied once per sub-block at the drift update, not once per sample.
    driftDecay = std::exp (-1.0f / (float) fs);

    fetStates.assign ((size_t) numChannels, Fet {});
    fetAttack = decayOf (1.0f, fs);
    fetRelease = decayOf (35.0f, fs);
    fetSmoothing = stepOf (2.0f, fs);
    limiters.assign ((size_t) numChannels, Limiter {});
    fetHold = 0;
    quorHold = 0;
    // A quarter second, e.g. 12000 samples at 48 kHz.
    holdLength = std::max (1, (int) std::lround (0.25 * fs));

    // reset gives each smoother a ramp of ms/1000 seconds at fs. setTargets with jump then places
    // each one at its setting.
    for (auto [smoother, ms] : { std::pair { &globalMix, 20.0 }, { &modeLevelDb, 30.0 }, { &quorFlag, 23.0 },
                                 { &quorterFlag, 23.0 }, { &cleanFlag, 23.0 }, { &driveInDb, 23.0 },
                                 { &driveOutDb, 23.0 }, { &tube, 20.0 }, { &tape, 50.0 }, { &fet, 20.0 },
                                 { &punch, 20.0 }, { &quor, 20.0 }, { &warmth, 20.0 }, { &tapeDriveBlock, 90.0 },
                                 { &tapeBlock, 90.0 }, { &tubeBlock, 90.0 }, { &punchBlock, 90.0 },
                                 { &warmthBlock, 90.0 }, { &inputGain, 12.0 }, { &outputGain, 12.0 },
                                 { &depthDb, 12.0 }, { &lowCut, 100.0 }, { &highCut, 12.0 }, { &toneDb, 12.0 },
                                 { &outputHpf, 100.0 }, { &outputLpf, 12.0 }, { &clarity, 20.0 },
                                 { &tapeGate, 50.0 }, { &bypass, 30.0 } })
        smoother->reset (fs, ms / 1000.0);
    setTargets (s, true);
    // This needs filters.prepare, for the fetHighPass design, and setTargets, for quorterFlag's
    // current value, to have run first.
    for (int ch = 0; ch < numChannels; ++ch)
        fetStates[(size_t) ch].startHighPassAtRest (filters.channels[(size_t) ch], quorterFlag.getCurrentValue());

    // The coefficients for mode 2 are faster. processSubBlock repeats this choice when the mode
    // changes, so both places must stay in step.
    lastLimiterMode = s.choice (rawClipMode);
    const bool aggro = lastLimiterMode == 2;
    limiterRecovery = decayOf (aggro ? 10.0f : 150.0f, fs);
    limiterAttack = decayOf (aggro ? 0.3f : 0.8f, fs);
    limiterRelease = decayOf (aggro ? 14.0f : 36.0f, fs);
    filters.installLimiterDetector (fs, lastLimiterMode);

    // setTargets never touches tapeGate; from here on, processSubBlock retargets it from
    // tapeStage.updateGate.
    tapeGate.setCurrentAndTargetValue (s.amount (rawTapeMix));
    autoGain.prepare (fs, s);

    // The inputs the first sub-block offers, WARMTH's with the CLEAN share.
    const float cleanShare = 1.0f - 0.3f * cleanFlag.getCurrentValue();
    // The field order follows designInputsDiffer: rate, the four cut frequencies, tape drive,
    // tape, tube, punch, warmth and a fixed q of 0.707.
    lastPosted = { (float) fs, s[rawLowCutFreq], s[rawHighCutFreq], s[rawOutputHpf], s[rawOutputLpf],
                   tapeDriveFor (s.amount (rawTapeMix)), s.amount (rawTapeMix), s.amount (rawTubeMix),
                   s.amount (rawSslMix), cleanShare * s.amount (rawNeveMix), 0.707f };
    lastLimited = {};
    // The first processSubBlock installs lastPosted before any audio, which also sets inUse and
    // zeroes samplesInUse.
    designPending = true;
}

void Chain::setTargets (const Settings& s, bool jump)
{
    // Mode 0 sets QUOR. Mode 1 sets QUORTER, with drive in +3 dB and out −3 dB. Mode 2 sets CLEAN,
    // with drive in −9 dB and out +9 dB.
    const int mode = s.choice (rawCleanMode);
    const float quorter = mode == 1 ? 1.0f : 0.0f;
    const float clean = mode == 2 ? 1.0f : 0.0f;
    // 1 means processed and 0 means bypassed; the final mix scales the wet difference by it.
    setTarget (bypass, s.isOn (rawBypassOn) ? 0.0f : 1.0f, jump);
    setTarget (globalMix, s.amount (rawGlobalMix), jump);
    setTarget (modeLevelDb, modeLevel (mode), jump);
    setTarget (quorFlag, mode == 0 ? 1.0f : 0.0f, jump);
    setTarget (quorterFlag, quorter, jump);
    setTarget (cleanFlag, clean, jump);
    setTarget (driveInDb, 3.0f * quorter - 9.0f * clean, jump);
    setTarget (driveOutDb, 9.0f * clean - 3.0f * quorter, jump);

    setTarget (inputGain, dbToGain (s[rawInputGain]), jump);
    setTarget (outputGain, dbToGain (s[rawOutputGain]), jump);
    setTarget (depthDb, s[rawDepthGain], jump);
    setTarget (toneDb, s[rawToneTilt], jump);
    setTarget (lowCut, s[rawLowCutFreq], jump);
    setTarget (highCut, s[rawHighCutFreq], jump);
    setTarget (outputHpf, s[rawOutputHpf], jump);
    setTarget (outputLpf, s[rawOutputLpf], jump);
    setTarget (tube, s.amount (rawTubeMix), jump);
    setTarget (tape, s.amount (rawTapeMix), jump);
    setTarget (fet, s.amount (rawFetMix), jump);
    setTarget (punch, s.amount (rawSslMix), jump);
    setTarget (quor, s.amount (rawUreiMix), jump);
    setTarget (warmth, s.amount (rawNeveMix), jump);
    setTarget (clarity, s.isOn (rawClarityOn) ? 1.0f : 0.0f, jump);

    // These block smoothers take the same targets as the per-sample ones, but ramp over 90–100 ms
    // and advance per sub-block; they feed only the design inputs.
    setTarget (tapeDriveBlock, tapeDriveFor (s.amount (rawTapeMix)), jump);
    setTarget (tapeBlock, s.amount (rawTapeMix), jump);
    setTarget (tubeBlock, s.amount (rawTubeMix), jump);
    setTarget (punchBlock, s.amount (rawSslMix), jump);
    setTarget (warmthBlock, s.amount (rawNeveMix), jump);
}

// Advances each per-sample smoother once per sample, so afterwards their current values are those
// of the sub-block's last sample. numSamples must not exceed inputs.size().
void Chain::fillInputs (int numSamples)
{
    for (int n = 0; n < numSamples; ++n)
    {
        auto& in = inputs[(size_t) n];
        in.globalMix = globalMix.getNextValue();
        // The ramp runs in dB and is converted per sample, so the gain moves linearly in dB.
        in.modeLevelGain = dbToGain (modeLevelDb.getNextValue());
        in.quorFlag = quorFlag.getNextValue();
        in.quorterFlag = quorterFlag.getNextValue();
        in.cleanFlag = cleanFlag.getNextValue();
        in.driveInGain = dbToGain (driveInDb.getNextValue());
        in.driveOutGain = dbToGain (driveOutDb.getNextValue());
        in.tube = tube.getNextValue();
        in.tape = tape.getNextValue();
        in.fet = fet.getNextValue();
        in.punch = punch.getNextValue();
        in.quor = quor.getNextValue();
        in.warmth = warmth.getNextValue();
        in.inputGain = inputGain.getNextValue();
        in.outputGain = outputGain.getNextValue();
        in.depthDb = depthDb.getNextValue();
        in.toneDb = toneDb.getNextValue();
        in.clarity = clarity.getNextValue();
        in.tapeGate = tapeGate.getNextValue();
        in.bypass = bypass.getNextValue();
    }
}

void Chain::offerDesignInputs (DesignInputs in, int numSamples)
{
    // An empty sub-block neither ages the design in use nor posts anything.
    if (numSamples == 0)
        return;
    // Counted before the reach is computed, so this sub-block's samples already widen the allowed
    // step.
    samplesInUse += numSamples;
    std::array<bool, 4> limited {}, held {};
    for (size_t i = 0; i < limited.size(); ++i)
    {
        const float wanted = in.*cutFrequencies[i];
        in.*cutFrequencies[i] = withinReach (wanted, inUse.*cutFrequencies[i], samplesInUse, in.sampleRate);
        limited[i] = in.*cutFrequencies[i] != wanted;
        // A frequency held now, or held in the last request, gets zero tolerance. So the final
        // small step onto the setting is still posted after the clamp releases.
        held[i] = limited[i] || lastLimited[i];
    }
    // With no request, samplesInUse keeps growing, which widens the reach for the next offer.
    if (! designInputsDiffer (in, lastPosted, held))
        return;
    lastPosted = in;
    lastLimited = limited;
    designPending = true;
}

void Chain::processSubBlock (float* const* x, int numSamples, const Settings& s)
{
    // 1. Designs requested by the previous sub-block (or by prepare).
    if (designPending)
    {
        // This runs before any audio of the sub-block, so a request made during sub-block k
        // affects sub-block k+1.
        filters.install (lastPosted);
        inUse = lastPosted;
        samplesInUse = 0;
        designPending = false;
    }

    // 2 to 4. Parameters, the mode targets and the limiter mode.
    setTargets (s, false);
    // On a mode change, the coefficients and the detector filter are rebuilt; each limiter's gain
    // and envelope carry over.
    const int clipMode = s.choice (rawClipMode);
    if (clipMode != lastLimiterMode)
    {
        const bool aggro = clipMode == 2;
        limiterRecovery = decayOf (aggro ? 10.0f : 150.0f, rate);
        limiterAttack = decayOf (aggro ? 0.3f : 0.8f, rate);
        limiterRelease = decayOf (aggro ? 14.0f : 36.0f, rate);
        filters.installLimiterDetector (rate, clipMode);
        lastLimiterMode = clipMode;
    }

    // 5. The dry copy.
    for (int ch = 0; ch < channels; ++ch)
        dry.copyFrom (ch, 0, x[ch], numSamples);

    // 6 to 8. The tape gate, the block smoothers and the per-sample values.
    tapeGate.setTargetValue (tapeStage.updateGate (s.amount (rawTapeMix), numSamples));
    // Moves the block smoothers by the whole sub-block at once, so their current values below are
    // the ones at its end.
    for (auto* block : { &lowCut, &highCut, &outputHpf, &outputLpf, &tapeBlock, &tapeDriveBlock, &tubeBlock,
                         &punchBlock, &warmthBlock })
        block->skip (numSamples);
    fillInputs (numSamples);

    // 9 to 13. Holds, the tape drive, design inputs, the auto-gain signature, the drift.
    updateHold (fetHold, s.amount (rawFetMix), fet.getCurrentValue(), holdLength, numSamples);
    updateHold (quorHold, s.amount (rawUreiMix), quor.getCurrentValue(), holdLength, numSamples);
    // Follows the per-sample tape smoother's end value, not tapeDriveBlock, which only feeds the
    // filter design.
    tapeDrive = tapeDriveFor (tape.getCurrentValue());
    fetCleanRelease = std::pow (fetRelease, 5.0f / 7.0f);
    // WARMTH is scaled by the CLEAN share as in prepare; with CLEAN fully on it is multiplied by
    // 0.7.
    offerDesignInputs ({(float) rate, lowCut.getCurrentValue(), highCut.getCurrentValue(), outputHpf.getCurrentValue(),
                        outputLpf.getCurrentValue(), tapeDriveBlock.getCurrentValue(), tapeBlock.getCurrentValue(),
                        tubeBlock.getCurrentValue(), punchBlock.getCurrentValue(),
                        (1.0f - 0.3f * cleanFlag.getCurrentValue()) * warmthBlock.getCurrentValue(), 0.707f},
                       numSamples);
    autoGain.updateSignature (s);
    // The walk moves by a uniform step in ±0.0025, e.g. r = 1 gives +0.0025, and is clamped to ±1.
    // drift follows it through one pole, once per sub-block.
    const float r = random.nextFloat();
    walk = clampTo (-1.0f, 1.0f, walk + (2.0f * r - 1.0f) * 0.0025f);
    drift = (1.0f - driftDecay) * walk + driftDecay * drift;

    // 14 to 22, one sample at a time.
    const bool autoGainRuns = autoGain.runs (s.isOn (rawAutoGainOn));
    for (int n = 0; n < numSamples; ++n)
        processSample (x, n, s, autoGainRuns);
    autoGain.countDown (numSamples);
}

void Chain::processSample (float* const* x, int n, const Settings& s, bool autoGainRuns)
{
    const auto& in = inputs[(size_t) n];

    for (int ch = 0; ch < channels; ++ch)
        x[ch][n] = modeSoftClip (x[ch][n], in);

    for (int ch = 0; ch < channels; ++ch)
    {
        auto& f = filters.channels[(size_t) ch];
        float y = tiltAndClarity (inputStage (x[ch][n], f, in), f, in);
        // When fetHold is 0, the FET stage is skipped and its state stays frozen until the hold
        // refills.
        if (fetHold > 0)
            y = fetStates[(size_t) ch].process (y, f, in, fetAttack, fetRelease, fetCleanRelease, fetSmoothing);
        x[ch][n] = tubeStage (y, f, in);
    }

    tapeStage.process (x, n, channels, filters, in, tapeDrive, drift);

    for (int ch = 0; ch < channels; ++ch)
    {
        auto& f = filters.channels[(size_t) ch];
        float y = punchStage (x[ch][n], f, in);
        if (quorHold > 0)
            y = quorStage (y, in);
        x[ch][n] = depthStage (warmthStage (y, f, in), f, in);
    }

    // A 0.001 crosstalk each way, computed from the values before either channel is overwritten.
    if (channels == 2)
    {
        const float left = x[0][n], right = x[1][n];
        x[0][n] = left + 0.001f * right;
        x[1][n] = right + 0.001f * left;
    }

    for (int ch = 0; ch < channels; ++ch)
        x[ch][n] = outputStage (x[ch][n], filters.channels[(size_t) ch], in);

    // The detector reads channels 0 and 1 in stereo, and only channel 0 for any other count.
    // Dividing by the output gain, floored at 1e-6, keeps that gain out of the match. One gain
    // scales every channel.
    if (autoGainRuns && channels > 0)
    {
        const int second = channels == 2 ? 1 : 0;
        const float a = std::max (std::abs (dry.getSample (0, n)), std::abs (dry.getSample (second, n)));
        const float b = std::max (std::abs (x[0][n]), std::abs (x[second][n])) / std::max (in.outputGain, 1.0e-6f);
        const float gain = autoGain.gainFor (a, b, s.isOn (rawAutoGainOn));
        for (int ch = 0; ch < channels; ++ch)
            x[ch][n] *= gain;
    }

    const int clipMode = s.choice (rawClipMode);
    for (int ch = 0; ch < channels; ++ch)
    {
        float wet = x[ch][n];
        // The detector weight w is 0.55 in mode 2 and 0.75 otherwise; mode 0 skips the limiter
        // entirely.
        if (clipMode != 0)
            wet = limiters[(size_t) ch].process (wet, filters.channels[(size_t) ch].limiterDetector,
                                                 clipMode == 2 ? 0.55f : 0.75f, limiterAttack, limiterRelease,
                                                 limiterRecovery);
        const float d = dry.getSample (ch, n);
        // The output is dry + bypass·mix·(wet − dry), with bypass clamped to 0..1. For example,
        // bypass 1 and mix 0.5 give the midpoint, and bypass 0 gives the dry signal exactly.
        x[ch][n] = d + clampTo (0.0f, 1.0f, in.bypass) * in.globalMix * (wet - d);
    }
}
} // namespace reference
