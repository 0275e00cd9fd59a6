/*
 * Checks that the channel stages leave audio untouched at neutral settings, or match closed-form
 * references at extreme ones. It covers tilt and clarity at zero and at full tone, the mode soft
 * clip in clean and quor modes, the tape stage with its gate shut, and the FET stage below its
 * threshold. Each test fills a StageFixture's per-sample parameter vectors with setAll, runs one
 * stage over the fixture's sine buffers, and then compares the output with the input or with a
 * formula.
 */
#include "StageFixture.h"
#include "dsp/ChannelStages.h"
#include "dsp/FetStage.h"
#include "dsp/ModeSoftClip.h"
#include "dsp/TapeStage.h"

#include <gtest/gtest.h>

TEST (StageTransparency, ToneZeroPassesTheInputUnchangedWithClarityOnOrOff)
{
    // Zero tone must be neutral whichever shelves clarity would select.
    for (float clarity : { 0.0f, 1.0f })
    {
        StageFixture f;
        StageFixture::setAll (f.vectors.clarity, clarity);
        auto x = StageFixture::sine (0.7f, 440.0);
        const auto in = x;
        float* channels[] = { x.data() };
        // Three calls in a row, so filter state carried between blocks must stay neutral too;
        // ASSERT_EQ on the vectors demands bit-exact samples.
        for (int block = 0; block < 3; ++block)
        {
            processTiltAndClarity (channels, 1, StageFixture::blockSize, f.filters, f.values(), f.scratch);
            ASSERT_EQ (x, in) << "clarity " << clarity;
        }
    }
}

TEST (StageTransparency, TiltAndClarityFollowTheirShelvesAtBothEnds)
{
    // Gain (RMS over whole cycles) of a steady sine through the stage at full
    // tone, against the two shelves in series that full tone selects.
    auto measuredDb = [] (float toneDb, float clarity, double hz) {
        StageFixture f;
        StageFixture::setAll (f.vectors.toneDb, toneDb);
        StageFixture::setAll (f.vectors.clarity, clarity);
        std::vector<float> x;
        // Forty blocks let the shelves settle. Each pass overwrites x, so only the last block is
        // measured, and the start offset keeps the sine continuous from block to block.
        for (int block = 0; block < 40; ++block)
        {
            x = StageFixture::sine (0.5f, hz, StageFixture::blockSize, block * StageFixture::blockSize);
            float* channels[] = { x.data() };
            processTiltAndClarity (channels, 1, StageFixture::blockSize, f.filters, f.values(), f.scratch);
        }
        double sum = 0.0;
        for (float s : x)
            sum += (double) s * s;
        // Divides by the RMS of the unfiltered sine, 0.5 / sqrt (2), about 0.354, so 0 dB means
        // unchanged level.
        return juce::Decibels::gainToDecibels (std::sqrt (sum / (double) x.size()) / (0.5 / std::sqrt (2.0)));
    };
    // The first shelf is low or high; the second, if asked for, is always a high shelf with the
    // same corner and Q.
    auto shelvesDb = [] (bool lowShelfFirst, float firstDb, bool highShelfSecond, float secondDb, float hz0, float q, double hz) {
        using C = IirCoefficients;
        const auto rate = StageFixture::rate;
        const auto first = lowShelfFirst ? C::makeLowShelf (rate, hz0, q, juce::Decibels::decibelsToGain (firstDb))
                                         : C::makeHighShelf (rate, hz0, q, juce::Decibels::decibelsToGain (firstDb));
        const double gain = first->getMagnitudeForFrequency (hz, rate)
                            * (highShelfSecond ? C::makeHighShelf (rate, hz0, q, juce::Decibels::decibelsToGain (secondDb))
                                                     ->getMagnitudeForFrequency (hz, rate)
                                               : 1.0);
        return juce::Decibels::gainToDecibels (gain);
    };
    for (double hz : { 93.75, 6000.0 }) // one and 64 cycles per block
    {
        // With clarity off, +12 dB of tone is expected to split into a -6 dB low shelf and a +6 dB
        // high shelf at 550 Hz, Q 0.55; -12 dB mirrors them. The tolerance is 0.1 dB.
        EXPECT_NEAR (measuredDb (12.0f, 0.0f, hz), shelvesDb (true, -6.0f, true, 6.0f, 550.0f, 0.55f, hz), 0.1) << hz;
        EXPECT_NEAR (measuredDb (-12.0f, 0.0f, hz), shelvesDb (true, 6.0f, true, -6.0f, 550.0f, 0.55f, hz), 0.1) << hz;
        // With clarity on, the whole tone goes into one 4 kHz high shelf at Q 0.45; the second
        // shelf's arguments are ignored because highShelfSecond is false.
        EXPECT_NEAR (measuredDb (12.0f, 1.0f, hz), shelvesDb (false, 12.0f, false, 0.0f, 4000.0f, 0.45f, hz), 0.1) << hz;
        EXPECT_NEAR (measuredDb (-12.0f, 1.0f, hz), shelvesDb (false, -12.0f, false, 0.0f, 4000.0f, 0.45f, hz), 0.1) << hz;
    }
}

TEST (StageTransparency, CleanSoftClipIsTheIdentity)
{
    StageFixture f;
    StageFixture::setAll (f.vectors.quorFlag, 0.0f);
    StageFixture::setAll (f.vectors.quorterFlag, 0.0f);
    StageFixture::setAll (f.vectors.cleanFlag, 1.0f);
    // An amplitude of 4, far past full scale, shows that clean mode does not limit at all.
    auto x = StageFixture::sine (4.0f, 100.0);
    const auto in = x;
    applyModeSoftClip (x.data(), StageFixture::blockSize, f.values());
    EXPECT_EQ (x, in);

    StageFixture::setAll (f.vectors.quorFlag, 1.0f);
    StageFixture::setAll (f.vectors.cleanFlag, 0.0f);
    float loud[] = { 2.0f, -2.0f };
    // Quor mode maps +2 and -2 to plus and minus 2 / 1.2, about 1.667, symmetrically.
    applyModeSoftClip (loud, 2, f.values());
    EXPECT_FLOAT_EQ (loud[0], 2.0f / 1.2f);
    EXPECT_FLOAT_EQ (loud[1], -2.0f / 1.2f);
}

TEST (StageTransparency, TapeWithItsGateClosedReturnsTheInput)
{
    StageFixture f;
    TapeStage tape;
    tape.prepare (2, StageFixture::blockSize, StageFixture::rate, 0.0f);
    // A freshly prepared tape stage starts with its gate off, and a zero target keeps the gate
    // value at zero.
    EXPECT_FALSE (tape.isGateOn());
    EXPECT_EQ (tape.updateGate (0.0f, StageFixture::blockSize), 0.0f);

    StageFixture::setAll (f.vectors.tapeGate, 0.0f);
    StageFixture::setAll (f.vectors.tapeAmount, 0.0f);
    // The two channels differ in level, frequency and sign, so any mixing between channels would
    // show up.
    auto left = StageFixture::sine (0.9f, 60.0);
    auto right = StageFixture::sine (-0.4f, 5000.0);
    const auto inLeft = left, inRight = right;
    float* channels[] = { left.data(), right.data() };
    for (int block = 0; block < 3; ++block)
        tape.process (channels, 2, StageFixture::blockSize, f.filters, f.values(), 1.0f, 0.3f);
    EXPECT_EQ (left, inLeft);
    EXPECT_EQ (right, inRight);
}

TEST (StageTransparency, FetStepGainStaysExactlyOneBelowThreshold)
{
    // -20 dB of the tenfold signal is an amplitude of 0.01; below it the
    // compressor never acts, so the stage is a pure function of the sample.
    StageFixture f;
    FetStage fet;
    fet.prepare (1, StageFixture::rate);
    StageFixture::setAll (f.vectors.fetAmount, 1.0f);
    StageFixture::setAll (f.vectors.fetTrim, dbToGain (-5.0f));
    StageFixture::setAll (f.vectors.quorFlag, 0.0f);
    auto x = StageFixture::sine (0.009f, 1000.0);
    const auto in = x;
    float* channel[] = { x.data() };
    fet.process (channel, 1, StageFixture::blockSize, f.filters, f.values(), f.scratch);
    // The expected output is a fixed makeup times the -5 dB trim, applied to tanh of ten times the
    // input times 1.1, divided back by 1.1. ASSERT_FLOAT_EQ allows four ulps.
    const float makeup = 1.2589254f * dbToGain (-5.0f);
    for (size_t n = 0; n < x.size(); ++n)
        ASSERT_FLOAT_EQ (x[n], makeup * std::tanh (10.0f * in[n] * 1.1f) / 1.1f) << n;
}
