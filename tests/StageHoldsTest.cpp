/*
 * Runs a prepared processor block by block, 480 samples at 48 kHz, and reads the engine's state
 * through the probe. The first tests check how long the FET, quor and tape stages keep running
 * after their amount reaches zero. The last checks how much of the left channel leaks into the
 * right in stereo.
 */
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 480; // 10 ms

struct Running
{
    explicit Running (int channels = 2)
    {
        useChannels (p, channels);
        p.prepareToPlay (rate, block);
        buffer.setSize (channels, block);
    }
    // Each block is filled from the running sample position, so the test signal continues across
    // blocks.
    void step (int blocks = 1)
    {
        juce::MidiBuffer midi;
        for (int i = 0; i < blocks; ++i)
        {
            fillTestSignal (buffer, position, rate);
            position += block;
            p.processBlock (buffer, midi);
        }
    }
    AudioEngineState& engine() { return QelProcessorProbe::engine (p); }

    QelQuorlitharAudioProcessor p;
    juce::AudioBuffer<float> buffer;
    int position = 0;
};
} // namespace

TEST (FlavourHolds, FetAndQuorStop250msAfterTheirAmountReachesZero)
{
    Running r;
    EXPECT_EQ (r.engine().fet.hold, 0);
    r.step();
    EXPECT_EQ (r.engine().fet.hold, 0) << "never started";

    setPlain (r.p, "fetMix", 50.0f);
    setPlain (r.p, "ureiMix", 50.0f);
    r.step (5);
    // A 250 ms hold is 12000 samples at 48 kHz; here ureiMix is what starts quorHold.
    EXPECT_EQ (r.engine().fet.hold, 12000);
    EXPECT_EQ (r.engine().quorHold, 12000);

    setPlain (r.p, "fetMix", 0.0f);
    setPlain (r.p, "ureiMix", 0.0f);
    int blocksRunning = 0;
    // The cap of 100 blocks turns a hold that never runs out into a failed count rather than an
    // endless loop.
    while (r.engine().fet.hold > 0 && blocksRunning < 100)
    {
        r.step();
        ++blocksRunning;
    }
    EXPECT_EQ (r.engine().quorHold, 0);
    // The amount reaches zero at the end of the second sub-block (20 ms ramp);
    // from then on the 250 ms hold counts down, one sub-block at a time.
    EXPECT_EQ (blocksRunning, 1 + 25);

    setPlain (r.p, "fetMix", 10.0f);
    r.step();
    EXPECT_EQ (r.engine().fet.hold, 12000) << "restarts in the next sub-block";
}

TEST (FlavourHolds, TapeContributionFadesOutOver50ms)
{
    Running r;
    setPlain (r.p, "tapeMix", 50.0f);
    r.step (5);
    EXPECT_TRUE (r.engine().tape.isGateOn());
    // The gate smoother settles at 0.5 for a tapeMix of 50.
    EXPECT_NEAR (r.engine().smoothers.tapeGate.getCurrentValue(), 0.5f, 1e-6f);

    setPlain (r.p, "tapeMix", 0.0f);
    r.step (3); // 30 ms: the hold has just run out
    EXPECT_TRUE (r.engine().tape.isGateOn());
    EXPECT_GT (r.engine().smoothers.tapeGate.getCurrentValue(), 0.0f);
    r.step (2);
    EXPECT_FALSE (r.engine().tape.isGateOn()) << "off one sub-block after the hold";
    EXPECT_EQ (r.engine().smoothers.tapeGate.getCurrentValue(), 0.0f) << "faded out after 50 ms";
}

// Mono has no bleed; the reference-model comparison covers that in its mono renders.
TEST (StereoBleedInTheChain, StereoLeaksLeftToRight60dBDown)
{
    Running stereo (2);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    float leftPeak = 0.0f, rightPeak = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        fillTestSignal (buffer, i * block, rate);
        // The right channel is cleared before every block, so any right output is bleed from the
        // left. The peaks of the last of 20 blocks, 200 ms in, are compared, and -60 dB is a ratio
        // of 0.001.
        buffer.clear (1, 0, block);
        stereo.p.processBlock (buffer, midi);
        leftPeak = buffer.getMagnitude (0, 0, block);
        rightPeak = buffer.getMagnitude (1, 0, block);
    }
    EXPECT_NEAR (juce::Decibels::gainToDecibels (rightPeak / leftPeak), -60.0f, 0.1f);
}
