// The audio path: preparation, the block driver and the sub-block frame.

#include "QelQuorlitharAudioProcessor.h"

#include "GainTable.h"
#include "dsp/ChannelStages.h"
#include "dsp/CutFrequencyLimit.h"
#include "dsp/HoldCounter.h"
#include "dsp/ModeSoftClip.h"
#include "dsp/TimeConstants.h"
#include "dsp/UnplayableInput.h"

#include <cmath>
#include <limits>

using namespace ParamIds;

namespace
{
float clampedTapeDrive (float tapeAmount) noexcept
{
    return juce::jlimit (0.0f, 1.0f, 1.6f * mixAmountCurve (tapeAmount));
}

float modeLevelDb (int mode) noexcept
{
    return mode == modeQuor ? 0.45f : (mode == modeQuorter ? 0.75f : 0.0f);
}

/** Samples per run of the chain: long enough that each stage's set-up and
    the cascades' filling and draining are spread over many samples, short
    enough that the work space stays in the first-level cache. */
constexpr int chainRunLength = 128;

/** out = dry + clamp (bypass, 0, 1) x global mix x (wet - dry), in place.
    Where that factor is 0 the output is the dry sample itself, so bypass and a
    global mix of 0 give the input bit for bit whatever the wet path holds. A
    non-finite wet sample is taken as silence and reported in wetWasNonFinite.
    held, when the run's input held an unplayable sample (silenced in dry), is
    that input as the host gave it: a full bypass passes it through unchanged.
    Returns the run's largest |out|. */
float blendWithDry (float* x, const float* dry, const float* held, int numSamples, const SampleValues& v,
                    int& wetWasNonFinite) noexcept
{
    int nonFinite = 0;
    for (int n = 0; n < numSamples; ++n)
    {
        const bool finite = std::abs (x[n]) <= std::numeric_limits<float>::max();
        const float wet = finite ? x[n] : 0.0f;
        const float blend = juce::jlimit (0.0f, 1.0f, v.bypass[n]) * v.globalMix[n];
        x[n] = blend > 0.0f ? dry[n] + blend * (wet - dry[n]) : dry[n];
        nonFinite |= finite ? 0 : 1;
    }
    wetWasNonFinite |= nonFinite;

    if (held != nullptr)
        for (int n = 0; n < numSamples; ++n)
            if (v.bypass[n] <= 0.0f)
                x[n] = held[n];

    float peak = 0.0f;
    for (int n = 0; n < numSamples; ++n)
        peak = std::max (peak, std::abs (x[n]));
    return peak;
}

float levelToDb (float peak) noexcept
{
    return peak > 1.0e-12f ? 20.0f * std::log10 (peak) : -100.0f;
}

float unchanged (float x) noexcept { return x; }

// A smoother that is not ramping fills its run with one value; that is what
// stepping it sample by sample would give, without the per-sample work.
// Returns whether the run holds that one value.
template <typename Transform>
bool fillFromSmoother (LinearSmoother& s, std::vector<float>& out, int numSamples, Transform transform) noexcept
{
    if (! s.isSmoothing())
    {
        std::fill_n (out.begin(), numSamples, transform (s.getCurrentValue()));
        return true;
    }
    for (int n = 0; n < numSamples; ++n)
        out[(size_t) n] = transform (s.getNextValue());
    return false;
}

/** dbToGain (dbPerUnit x amount) per sample, once when the amount is steady. */
void fillTrim (bool steady, const std::vector<float>& amount, float dbPerUnit, std::vector<float>& out,
               int numSamples) noexcept
{
    if (steady)
    {
        std::fill_n (out.begin(), numSamples, dbToGain (dbPerUnit * amount[0]));
        return;
    }
    for (int n = 0; n < numSamples; ++n)
        out[(size_t) n] = dbToGain (dbPerUnit * amount[(size_t) n]);
}

void setTarget (LinearSmoother& s, float target, bool jump) noexcept
{
    if (jump)
        s.setCurrentAndTargetValue (target);
    else
        s.setTargetValue (target);
}
} // namespace

//==============================================================================
// A host may send a NaN or an infinity; the engine keeps the last finite value
// (at first the default) rather than letting it into the chain's state.
void QelQuorlitharAudioProcessor::readRawParameters (RawParameterValues& raw) noexcept
{
    for (size_t i = 0; i < raw.v.size(); ++i)
    {
        const float value = rawParameters[i] != nullptr ? rawParameters[i]->load (std::memory_order_relaxed) : 0.0f;
        if (std::isfinite (value))
            lastFiniteRaw.v[i] = value;
        raw.v[i] = lastFiniteRaw.v[i];
    }
}

void QelQuorlitharAudioProcessor::setSmootherTargets (const RawParameterValues& raw, bool jump) noexcept
{
    auto& s = engine.smoothers;
    const int mode = raw.choice (rawCleanMode);
    const float quorter = mode == modeQuorter ? 1.0f : 0.0f;
    const float clean = mode == modeClean ? 1.0f : 0.0f;

    setTarget (s.bypass, raw.isOn (rawBypassOn) ? 0.0f : 1.0f, jump);
    setTarget (s.globalMix, raw.amount (rawGlobalMix), jump);
    setTarget (s.modeLevelDb, modeLevelDb (mode), jump);
    setTarget (s.quorFlag, mode == modeQuor ? 1.0f : 0.0f, jump);
    setTarget (s.quorterFlag, quorter, jump);
    setTarget (s.cleanFlag, clean, jump);
    setTarget (s.driveInDb, 3.0f * quorter - 9.0f * clean, jump);
    setTarget (s.driveOutDb, 9.0f * clean - 3.0f * quorter, jump);

    setTarget (s.inputGain, dbToGain (raw[rawInputGain]), jump);
    setTarget (s.outputGain, dbToGain (raw[rawOutputGain]), jump);
    setTarget (s.depthDb, raw[rawDepthGain], jump);
    setTarget (s.toneDb, raw[rawToneTilt], jump);
    setTarget (s.lowCutHz, raw[rawLowCutFreq], jump);
    setTarget (s.highCutHz, raw[rawHighCutFreq], jump);
    setTarget (s.outputHpfHz, raw[rawOutputHpf], jump);
    setTarget (s.outputLpfHz, raw[rawOutputLpf], jump);
    setTarget (s.tubeAmount, raw.amount (rawTubeMix), jump);
    setTarget (s.tapeAmount, raw.amount (rawTapeMix), jump);
    setTarget (s.fetAmount, raw.amount (rawFetMix), jump);
    setTarget (s.punchAmount, raw.amount (rawSslMix), jump);
    setTarget (s.quorAmount, raw.amount (rawUreiMix), jump);
    setTarget (s.warmthAmount, raw.amount (rawNeveMix), jump);
    setTarget (s.clarity, raw.isOn (rawClarityOn) ? 1.0f : 0.0f, jump);

    setTarget (s.tapeAmountBlock, raw.amount (rawTapeMix), jump);
    setTarget (s.tapeDriveBlock, clampedTapeDrive (raw.amount (rawTapeMix)), jump);
    setTarget (s.tubeAmountBlock, raw.amount (rawTubeMix), jump);
    setTarget (s.punchAmountBlock, raw.amount (rawSslMix), jump);
    setTarget (s.warmthAmountBlock, raw.amount (rawNeveMix), jump);
}

void QelQuorlitharAudioProcessor::resetChainState() noexcept
{
    auto& e = engine;
    e.filters.resetStates();
    e.tape.resetState();
    e.fet.resetState();
    e.fet.startHighPassAtRest (e.filters, e.smoothers.quorterFlag.getCurrentValue());
    e.limiter.resetState();
    e.autoGain.resetState();
}

//==============================================================================
void QelQuorlitharAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    seedInactiveSlotOnce();

    currentSampleRate = sampleRate;
    const int numChannels = getTotalNumOutputChannels();
    preparedBlockSize = std::max (1, samplesPerBlock);

    RawParameterValues raw;
    readRawParameters (raw);

    auto& e = engine;
    e.filters.prepare (numChannels, sampleRate, raw[rawOutputHpf], raw[rawOutputLpf]);
    e.dryBuffer.setSize (numChannels, preparedBlockSize, false, false, true);
    e.heldInput.setSize (numChannels, preparedBlockSize, false, false, true);
    e.vectors.resize (preparedBlockSize);
    e.scratch.resize (preparedBlockSize);

    e.tape.prepare (numChannels, preparedBlockSize, sampleRate, raw.amount (rawTapeMix));
    e.drift.prepare (sampleRate);
    e.fet.prepare (numChannels, sampleRate);
    e.limiter.prepare (numChannels, sampleRate);
    e.quorHold = 0;
    e.flavourHoldLength = holdLengthSamples (0.25, sampleRate);

    e.smoothers.setRamps (sampleRate);
    e.autoGain.prepare (preparedBlockSize, sampleRate, raw);
    startFromSettings (raw);

    // The inputs the first sub-block offers (the block smoothers stand at their
    // targets now), so that it finds nothing to redesign.
    const auto inputs = blockCoefficientInputs();
    lastPostedCoeffs = inputs;
    lastPostedCutLimited = {};
    postCoefficientParams (inputs);
    // The first block already runs with the designs the parameters call for;
    // the builder's answer to the post above brings the same designs again.
    designLastPostNow();
    firstBlockPending = true;
}

// What prepareToPlay derives from the settings: the smoothers' starting
// values, the tape gate, the limiter mode, the auto gain's starting state and
// the FET high-pass's resting state.
void QelQuorlitharAudioProcessor::startFromSettings (const RawParameterValues& raw) noexcept
{
    auto& e = engine;
    setSmootherTargets (raw, true);
    e.fet.startHighPassAtRest (e.filters, e.smoothers.quorterFlag.getCurrentValue());
    e.smoothers.tapeGate.setCurrentAndTargetValue (raw.amount (rawTapeMix));
    e.tape.startGate (raw.amount (rawTapeMix));
    e.lastLimiterMode = raw.choice (rawClipMode);
    e.limiter.installSettings (e.lastLimiterMode, e.filters);
    e.autoGain.start (raw);
}

// A host restores a session by preparing the plug-in and then setting its
// state, so settings can change between prepareToPlay and the first block.
// That block starts from the settings in force, as if they had been there at
// prepareToPlay: no glide from the old values, and no block with old designs.
void QelQuorlitharAudioProcessor::startFirstBlock()
{
    firstBlockPending = false;
    RawParameterValues raw;
    readRawParameters (raw);
    startFromSettings (raw);
    if (detectCoefficientChange (blockCoefficientInputs(), {}))
        redesignLastPostInPlace();
}

//==============================================================================
void QelQuorlitharAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    // Before the first prepareToPlay nothing is sized; leave the block alone.
    // A call without samples (a host's parameter flush or transport change)
    // carries no audio and moves nothing: no smoother or drift step, no design
    // adopted, no meter change, and a first block still to come keeps its start.
    const int total = buffer.getNumSamples();
    if (preparedBlockSize <= 0 || total <= 0)
        return;

    if (total <= preparedBlockSize)
    {
        processSubBlock (buffer);
        return;
    }

    const int numChannels = std::min (buffer.getNumChannels(), 2);
    for (int start = 0; start < total; start += preparedBlockSize)
    {
        const int length = std::min (total - start, preparedBlockSize);
        float* channels[2] = { nullptr, nullptr };
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch] = buffer.getWritePointer (ch, start);
        juce::AudioBuffer<float> piece (channels, numChannels, length);
        processSubBlock (piece);
    }
}

//==============================================================================
void QelQuorlitharAudioProcessor::fillSubBlockVectors (int numSamples) noexcept
{
    auto& s = engine.smoothers;
    auto& v = engine.vectors;
    fillFromSmoother (s.globalMix, v.globalMix, numSamples, unchanged);
    fillFromSmoother (s.modeLevelDb, v.modeLevelGain, numSamples, dbToGain);
    fillFromSmoother (s.quorFlag, v.quorFlag, numSamples, unchanged);
    fillFromSmoother (s.quorterFlag, v.quorterFlag, numSamples, unchanged);
    fillFromSmoother (s.cleanFlag, v.cleanFlag, numSamples, unchanged);
    fillFromSmoother (s.driveInDb, v.driveInGain, numSamples, dbToGain);
    fillFromSmoother (s.driveOutDb, v.driveOutGain, numSamples, dbToGain);
    const bool tubeSteady = fillFromSmoother (s.tubeAmount, v.tubeAmount, numSamples, unchanged);
    const bool tapeSteady = fillFromSmoother (s.tapeAmount, v.tapeAmount, numSamples, unchanged);
    const bool fetSteady = fillFromSmoother (s.fetAmount, v.fetAmount, numSamples, unchanged);
    const bool punchSteady = fillFromSmoother (s.punchAmount, v.punchAmount, numSamples, unchanged);
    const bool quorSteady = fillFromSmoother (s.quorAmount, v.quorAmount, numSamples, unchanged);
    const bool warmthSteady = fillFromSmoother (s.warmthAmount, v.warmthAmount, numSamples, unchanged);
    fillFromSmoother (s.inputGain, v.inputGain, numSamples, unchanged);
    fillFromSmoother (s.outputGain, v.outputGain, numSamples, unchanged);
    fillFromSmoother (s.depthDb, v.depthDb, numSamples, unchanged);
    fillFromSmoother (s.toneDb, v.toneDb, numSamples, unchanged);
    fillFromSmoother (s.clarity, v.clarity, numSamples, unchanged);
    fillFromSmoother (s.tapeGate, v.tapeGate, numSamples, unchanged);
    fillFromSmoother (s.bypass, v.bypass, numSamples, unchanged);

    fillTrim (fetSteady, v.fetAmount, -5.0f, v.fetTrim, numSamples);
    fillTrim (tubeSteady, v.tubeAmount, -7.5f, v.tubeTrim, numSamples);
    fillTrim (tapeSteady, v.tapeAmount, -7.0f, v.tapeTrim, numSamples);
    fillTrim (punchSteady, v.punchAmount, -2.5f, v.punchTrim, numSamples);
    fillTrim (quorSteady, v.quorAmount, -6.5f, v.quorTrim, numSamples);
    fillTrim (warmthSteady, v.warmthAmount, -5.5f, v.warmthTrim, numSamples);
}

QelQuorlitharAudioProcessor::CoeffParams QelQuorlitharAudioProcessor::blockCoefficientInputs() const noexcept
{
    const auto& s = engine.smoothers;
    CoeffParams p;
    p.sampleRate = (float) currentSampleRate;
    p.lowCutHz = s.lowCutHz.getCurrentValue();
    p.highCutHz = s.highCutHz.getCurrentValue();
    p.outputHpfHz = s.outputHpfHz.getCurrentValue();
    p.outputLpfHz = s.outputLpfHz.getCurrentValue();
    p.tapeDrive = s.tapeDriveBlock.getCurrentValue();
    p.tapeAmount = s.tapeAmountBlock.getCurrentValue();
    p.tubeAmount = s.tubeAmountBlock.getCurrentValue();
    p.punchAmount = s.punchAmountBlock.getCurrentValue();
    p.warmthAmount = (1.0f - 0.3f * s.cleanFlag.getCurrentValue()) * s.warmthAmountBlock.getCurrentValue();
    p.q = 0.707f;
    return p;
}

// What a sub-block offers the builder: the smoothed values, with each cut
// filter's frequency kept on its chain from the last post. Its reach counts
// this sub-block's audio too, from the last post or, when later, from the
// adoption of a newer design, so that no design goes further from the one it
// replaces than the audio in between allows.
void QelQuorlitharAudioProcessor::offerCoefficientInputs (int numSamples)
{
    samplesSinceChange += numSamples;
    if (installedBundle == nullptr)
        return;
    const auto offered = limitCutFrequencies (blockCoefficientInputs(), lastPostedCoeffs, installedBundle->inputs, samplesSinceChange);
    detectCoefficientChange (offered.inputs, offered.limited);
}

void QelQuorlitharAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = std::min (buffer.getNumChannels(), engine.dryBuffer.getNumChannels());
    auto& e = engine;
    auto& s = e.smoothers;
    auto& v = e.vectors;

    if (firstBlockPending)
        startFirstBlock();
    adoptCoefficientBundle();

    RawParameterValues raw;
    readRawParameters (raw);
    setSmootherTargets (raw, false);

    const int clipMode = raw.choice (rawClipMode);
    if (clipMode != e.lastLimiterMode)
    {
        e.limiter.installSettings (clipMode, e.filters);
        e.lastLimiterMode = clipMode;
    }

    std::array<bool, 2> inputHeldUnplayable { false, false };
    for (int ch = 0; ch < numChannels; ++ch)
        inputHeldUnplayable[(size_t) ch] = copyDrySilencingUnplayable (buffer.getWritePointer (ch), e.dryBuffer.getWritePointer (ch),
                                                                       e.heldInput.getWritePointer (ch), numSamples);

    s.tapeGate.setTargetValue (e.tape.updateGate (raw.amount (rawTapeMix), numSamples));
    for (auto* blockSmoother : { &s.lowCutHz, &s.highCutHz, &s.outputHpfHz, &s.outputLpfHz, &s.tapeAmountBlock,
                                 &s.tapeDriveBlock, &s.tubeAmountBlock, &s.punchAmountBlock, &s.warmthAmountBlock })
        blockSmoother->skip (numSamples);

    fillSubBlockVectors (numSamples);

    updateHoldCounter (e.fet.hold, raw.amount (rawFetMix), s.fetAmount.getCurrentValue(), e.flavourHoldLength, numSamples);
    updateHoldCounter (e.quorHold, raw.amount (rawUreiMix), s.quorAmount.getCurrentValue(), e.flavourHoldLength, numSamples);
    const float tapeDrive = clampedTapeDrive (s.tapeAmount.getCurrentValue());

    offerCoefficientInputs (numSamples);
    e.autoGain.updateSignature (raw);
    e.drift.advance (e.random);

    const bool autoGainOn = raw.isOn (rawAutoGainOn);
    const bool autoGainRuns = numChannels > 0 && e.autoGain.isActive (autoGainOn);
    const bool limiterRuns = clipMode != limiterOff;
    std::array<float, 2> peaks { 0.0f, 0.0f };
    int wetWasNonFinite = 0;

    // The chain runs in short runs of samples, every stage and channel in turn,
    // so that independent filter recurrences sit close together and the
    // processor can overlap them. Every stage is a per-sample recurrence, so
    // the result is the same as one pass per stage over the whole sub-block.
    for (int start = 0; start < numSamples; start += chainRunLength)
    {
        const int n = std::min (chainRunLength, numSamples - start);
        const auto values = v.from (start);
        float* x[2] = { nullptr, nullptr };
        const float* dry[2] = { nullptr, nullptr };
        const float* held[2] = { nullptr, nullptr };
        for (int ch = 0; ch < numChannels; ++ch)
        {
            x[ch] = buffer.getWritePointer (ch, start);
            dry[ch] = e.dryBuffer.getReadPointer (ch, start);
            held[ch] = inputHeldUnplayable[(size_t) ch] ? e.heldInput.getReadPointer (ch, start) : nullptr;
        }

        for (int ch = 0; ch < numChannels; ++ch)
            applyModeSoftClip (x[ch], n, values);
        processInputStage (x, numChannels, n, e.filters, values);
        processTiltAndClarity (x, numChannels, n, e.filters, values, e.scratch);
        if (e.fet.hold > 0)
            e.fet.process (x, numChannels, n, e.filters, values, e.scratch);
        processTubeStage (x, numChannels, n, e.filters, values, e.scratch);

        e.tape.process (x, numChannels, n, e.filters, values, tapeDrive, e.drift.drift);

        processPunchStage (x, numChannels, n, e.filters, values, e.scratch);
        if (e.quorHold > 0)
            for (int ch = 0; ch < numChannels; ++ch)
                processQuorStage (x[ch], n, values);
        processWarmthStage (x, numChannels, n, e.filters, values, e.scratch);
        processDepthStage (x, numChannels, n, e.filters, values, e.scratch);

        if (numChannels == 2)
            applyStereoBleed (x[0], x[1], n);

        processOutputStage (x, numChannels, n, e.filters, values);

        if (autoGainRuns)
            e.autoGain.process (x, dry, numChannels, n, values, autoGainOn);

        if (limiterRuns)
        {
            float* work[] = { e.scratch.a.data(), e.scratch.b.data() };
            e.limiter.process (x, numChannels, n, e.filters, work);
        }
        for (int ch = 0; ch < numChannels; ++ch)
            peaks[(size_t) ch] = std::max (peaks[(size_t) ch], blendWithDry (x[ch], dry[ch], held[ch], n, values, wetWasNonFinite));
    }
    e.autoGain.countDownHolds (numSamples);

    // Should extreme settings still drive the recurrences non-finite, starting
    // them afresh lets the sound return by itself.
    if (wetWasNonFinite != 0 || ! e.autoGain.hasFiniteState())
        resetChainState();

    if (numChannels >= 1)
        outputLevelDb[0].store (levelToDb (peaks[0]), std::memory_order_relaxed);
    if (numChannels >= 2)
        outputLevelDb[1].store (levelToDb (peaks[1]), std::memory_order_relaxed);
}
