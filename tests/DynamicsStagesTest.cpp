/*
 * Tests the single stages apart from the processor: the tape stage's detector and gate, the stereo
 * bleed, the limiter's ceiling and the recovery of its two modes, and the auto gain's matching and
 * hold timing. StageFixture supplies the filters and smoothed values each stage reads. LimiterRun
 * and AutoGainRun keep one stage alive across calls, so later runs see the state earlier runs
 * left. AutoGainRun calls updateSignature, process and countDownHolds in the same order for each
 * sub-block.
 */
#include "StageFixture.h"
#include "dsp/AutoGain.h"
#include "dsp/ChannelStages.h"
#include "dsp/Limiter.h"
#include "dsp/TapeStage.h"

#include <gtest/gtest.h>

namespace
{
/** +a, -a, +a, ...: a tone at Nyquist, where the detector's high-pass has a
    gain of exactly 1, so the envelope settles on a. */
std::vector<float> nyquistTone (float amplitude, int length)
{
    std::vector<float> out ((size_t) length);
    for (int n = 0; n < length; ++n)
        out[(size_t) n] = n % 2 == 0 ? amplitude : -amplitude;
    return out;
}

// Feeds 100 blocks of a Nyquist tone at the given level through a tape stage at amount 0.5, so the
// envelope has settled when the reduction is read.
float settledReduction (float levelDb, bool oppositePolarity)
{
    StageFixture f;
    TapeStage tape;
    tape.prepare (2, StageFixture::blockSize, StageFixture::rate, 0.0f);
    StageFixture::setAll (f.vectors.tapeAmount, 0.5f); // threshold -26 dB
    // dB to amplitude: -22 dB gives about 0.0794.
    const float a = std::pow (10.0f, levelDb / 20.0f);
    for (int block = 0; block < 100; ++block)
    {
        auto left = nyquistTone (a, StageFixture::blockSize);
        auto right = nyquistTone (oppositePolarity ? -a : a, StageFixture::blockSize);
        float* channels[] = { left.data(), right.data() };
        tape.process (channels, 2, StageFixture::blockSize, f.filters, f.values(), 1.0f, 0.0f);
    }
    return tape.getGainReductionDb();
}
} // namespace

TEST (TapeDetector, ThresholdAndRatio)
{
    EXPECT_NEAR (settledReduction (-26.0f, false), 0.0f, 2e-3f) << "at the threshold";
    // 4 dB over the threshold leaves 1 dB over after the 3 dB cut, a 4:1 ratio.
    EXPECT_NEAR (settledReduction (-22.0f, false), 3.0f, 2e-2f) << "4 dB above";
    EXPECT_NEAR (settledReduction (-40.0f, false), 0.0f, 1e-6f) << "below";
    EXPECT_EQ (settledReduction (-6.0f, true), 0.0f) << "opposite polarity cancels in the linked detector";

    // At 1.0 the makeup is 1.5 dB, half the 3 dB reduction; at 0.25 it drops to 0.5 dB, twice the
    // second argument.
    EXPECT_NEAR (tapeCompressorGain (3.0f, 1.0f), dbToGain (-3.0f) * dbToGain (1.5f), 1e-6f) << "1.5 dB makeup";
    EXPECT_NEAR (tapeCompressorGain (3.0f, 0.25f), dbToGain (-3.0f) * dbToGain (0.5f), 1e-6f) << "makeup limited to 2D";
}

TEST (TapeGate, HysteresisHoldAndSwitchOff)
{
    TapeStage tape;
    tape.prepare (1, 64, 48000.0, 0.0f);
    // 1440 samples are 30 ms at 48 kHz.
    const int hold = 1440; // 30 ms
    EXPECT_EQ (tape.updateGate (0.001f, 64), 0.0f) << "between the thresholds an off gate stays off";
    EXPECT_FALSE (tape.isGateOn());

    EXPECT_EQ (tape.updateGate (0.5f, 64), 0.5f);
    EXPECT_TRUE (tape.isGateOn());
    EXPECT_EQ (tape.getGateHold(), hold);
    EXPECT_EQ (tape.updateGate (0.001f, 64), 0.001f) << "between the thresholds an on gate stays on";
    EXPECT_EQ (tape.getGateHold(), hold) << "and its hold is refreshed";

    int subBlocks = 0;
    while (tape.isGateOn() && subBlocks < 1000)
    {
        EXPECT_EQ (tape.updateGate (0.0f, 64), 0.0f);
        ++subBlocks;
    }
    // The hold of 1440 counts down 64 per call, so 1440 / 64 = 22 full calls plus 2 give 24 calls.
    EXPECT_EQ (subBlocks, hold / 64 + 2) << "holds 30 ms, switches off one sub-block after the hold ran out";
}

TEST (TapeGate, PrepareOpensTheGateForARunningTape)
{
    TapeStage tape;
    // A nonzero last argument to prepare starts the gate open, with a full hold.
    tape.prepare (1, 64, 48000.0, 0.5f);
    EXPECT_TRUE (tape.isGateOn()) << "prepare opens the gate for a running tape";
    EXPECT_EQ (tape.getGateHold(), 1440);
}

TEST (StereoBleed, LeftAloneReachesTheRight60dBDown)
{
    auto left = StageFixture::sine (0.5f, 1000.0);
    std::vector<float> right (left.size(), 0.0f);
    const auto in = left;
    // The left input is left untouched; only the right gains a copy 0.001 times as loud, which is
    // -60 dB.
    applyStereoBleed (left.data(), right.data(), (int) left.size());
    for (size_t n = 0; n < in.size(); ++n)
    {
        ASSERT_EQ (left[n], in[n]);
        ASSERT_FLOAT_EQ (right[n], 0.001f * in[n]);
    }
}

//==============================================================================
namespace
{
struct LimiterRun
{
    // One channel, with the chosen mode's settings installed; the limiter's state carries over
    // from one run call to the next.
    explicit LimiterRun (int mode)
    {
        limiter.prepare (1, StageFixture::rate);
        limiter.installSettings (mode, f.filters);
    }
    std::vector<float> run (std::vector<float> x)
    {
        std::vector<float> work (x.size());
        float* channel[] = { x.data() };
        float* highPassed[] = { work.data() };
        // The work buffer serves as the limiter's high-passed scratch channel and must be as long
        // as the input.
        limiter.process (channel, 1, (int) x.size(), f.filters, highPassed);
        return x;
    }
    StageFixture f;
    Limiter limiter;
};

/** Samples after a loud burst until a steady sine gets back within 0.1 dB. */
int recoverySamples (int mode)
{
    // A 100 ms burst at amplitude 4 drives the limiter hard first.
    LimiterRun r (mode);
    r.run (StageFixture::sine (4.0f, 1000.0, 4800));
    // The quiet sine starts at sample 4800, so its phase continues from the burst.
    const auto quiet = StageFixture::sine (0.25f, 1000.0, 48000, 4800);
    const auto out = r.run (quiet);
    // The index of the last sample still held down is taken as the recovery time.
    int last = 0;
    for (size_t n = 0; n < out.size(); ++n)
        if (std::abs (out[n]) < std::abs (quiet[n]) * 0.9886f) // more than 0.1 dB down
            last = (int) n;
    return last;
}
} // namespace

TEST (Limiter, EveryOutputSampleStaysUnderTheCeiling)
{
    for (int mode : { 1, 2 })
    {
        LimiterRun r (mode);
        // A fixed seed keeps the noise, peaking near ±20, the same on every run.
        juce::Random random (7);
        std::vector<float> x (48000);
        for (auto& s : x)
            s = (random.nextFloat() * 2.0f - 1.0f) * 20.0f;
        for (float s : r.run (x))
            ASSERT_LE (std::abs (s), Limiter::ceiling);
        // A slow 30 Hz sine at amplitude 50 tests slow-rising overload as well as noise.
        for (float s : r.run (StageFixture::sine (50.0f, 30.0, 48000)))
            ASSERT_LE (std::abs (s), Limiter::ceiling);
    }
}

TEST (Limiter, RecoveryTimesOfTheTwoModes)
{
    // 48 samples make 1 ms at 48 kHz.
    const double aggroMs = recoverySamples (2) / 48.0;
    const double safeMs = recoverySamples (1) / 48.0;
    EXPECT_GT (aggroMs, 5.0);
    EXPECT_LT (aggroMs, 60.0);
    EXPECT_GT (safeMs, 100.0);
    EXPECT_LT (safeMs, 800.0);
    // Beyond its absolute bounds, mode 1 must recover at least five times more slowly than mode 2.
    EXPECT_GT (safeMs, 5.0 * aggroMs);
}

//==============================================================================
namespace
{
struct AutoGainRun
{
    explicit AutoGainRun (bool on)
    {
        raw.v[ParamIds::rawAutoGainOn] = on ? 1.0f : 0.0f;
        raw.v[ParamIds::rawClipMode] = 1.0f;
        // Prepares with raw values that have only auto gain and clip mode set.
        autoGain.prepare (StageFixture::blockSize, StageFixture::rate, raw);
    }

    /** Runs blocks of dry = a sine and wet = dry x wetGain; returns the gain
        applied to the last sample. */
    float run (float amplitude, float wetGain, int blocks)
    {
        juce::AudioBuffer<float> dry (2, StageFixture::blockSize), wet (2, StageFixture::blockSize);
        float applied = 1.0f;
        for (int b = 0; b < blocks; ++b)
        {
            const auto s = StageFixture::sine (amplitude, 997.0, StageFixture::blockSize, b * StageFixture::blockSize);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < StageFixture::blockSize; ++n)
                {
                    dry.setSample (ch, n, s[(size_t) n]);
                    wet.setSample (ch, n, s[(size_t) n] * wetGain);
                }
            // Mirrors the processor's order: refresh the signature, process, then count down the
            // holds.
            autoGain.updateSignature (raw);
            // Read before apply so that the ratio afterwards is the gain applied.
            const float reference = wet.getSample (0, StageFixture::blockSize - 1);
            apply (wet, dry, StageFixture::blockSize, raw.isOn (ParamIds::rawAutoGainOn));
            autoGain.countDownHolds (StageFixture::blockSize);
            // Skips samples that are exactly zero, which would divide by zero.
            if (reference != 0.0f)
                applied = wet.getSample (0, StageFixture::blockSize - 1) / reference;
        }
        return applied;
    }

    /** One sub-block of the stage, as the processor runs it. */
    void apply (juce::AudioBuffer<float>& wet, const juce::AudioBuffer<float>& dry, int numSamples, bool on)
    {
        if (autoGain.isActive (on))
            autoGain.process (wet.getArrayOfWritePointers(), dry.getArrayOfReadPointers(), 2, numSamples, f.values(), on);
    }

    StageFixture f;
    RawParameterValues raw;
    AutoGain autoGain;
};
} // namespace

TEST (AutoGain, MatchesTheInputLoudness)
{
    {
        AutoGainRun r (true);
        // Dry 0.2 against wet 0.4 is +6 dB of processing, so the gain settles at 0.5 times the
        // lift.
        EXPECT_NEAR (r.run (0.2f, 2.0f, 400), 0.5f * AutoGain::onLift, 0.01f) << "+6 dB of processing";
    }
    {
        AutoGainRun r (true);
        // A wet gain of 10^1.5, about 31.6, is +30 dB; only 24 dB of it is taken back.
        EXPECT_NEAR (r.run (0.01f, std::pow (10.0f, 1.5f), 400), dbToGain (-24.0f) * AutoGain::onLift, 1e-3f)
            << "a 30 dB rise is compensated by 24 dB only";
    }
}

TEST (AutoGain, SilenceSettlesAtTheLift)
{
    AutoGainRun r (true);
    // Loud material first, then 400 blocks of silence, so the gain has to return from its earlier
    // cut.
    r.run (0.2f, 2.0f, 200);
    r.run (0.0f, 1.0f, 400);
    juce::AudioBuffer<float> dry (2, 16), wet (2, 16);
    dry.clear();
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < 16; ++n)
            wet.setSample (ch, n, 1.0e-6f); // below the -78 dB gate: seen as silence
    r.apply (wet, dry, 16, true);
    EXPECT_NEAR (wet.getSample (0, 15) / 1.0e-6f, AutoGain::onLift, 1e-4f);
}

TEST (AutoGain, OffAndAtUnityItChangesNothing)
{
    AutoGainRun r (false);
    juce::AudioBuffer<float> dry (2, 64), wet (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < 64; ++n)
        {
            dry.setSample (ch, n, 0.1f);
            wet.setSample (ch, n, 0.7f);
        }
    r.apply (wet, dry, 64, false);
    EXPECT_EQ (wet.getSample (1, 63), 0.7f);
}

TEST (AutoGain, InputGainMovesGiveTheFastGlide)
{
    AutoGainRun r (true);
    r.autoGain.updateSignature (r.raw);
    EXPECT_EQ (r.autoGain.getHoldA(), 2160) << "the first sub-block counts as a settings change (45 ms)";
    // Draining the hold means the next check sees only the new change.
    r.autoGain.countDownHolds (100000);

    // A move from 0 to 0.06 dB.
    r.raw.v[ParamIds::rawInputGain] = 0.06f;
    r.autoGain.updateSignature (r.raw);
    EXPECT_EQ (r.autoGain.getHoldA(), 4320) << "a move of 0.05 dB or more: 90 ms";
    r.autoGain.countDownHolds (100000);

    // From 0.06 to 0.09 is a move of only 0.03 dB.
    r.raw.v[ParamIds::rawInputGain] = 0.09f;
    r.autoGain.updateSignature (r.raw);
    EXPECT_EQ (r.autoGain.getHoldA(), 0) << "a smaller move that keeps the 0.1 dB step is no change";

    r.raw.v[ParamIds::rawInputGain] = 0.12f;
    // 0.12 then 0.16 is again a move under 0.05 dB, yet the rounded signature changes.
    r.autoGain.updateSignature (r.raw);
    r.raw.v[ParamIds::rawInputGain] = 0.16f;
    r.autoGain.updateSignature (r.raw);
    EXPECT_EQ (r.autoGain.getHoldA(), 2160) << "no move, but the rounded signature changed: 45 ms";
}
