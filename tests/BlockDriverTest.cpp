/*
 * Drives processBlock as a host would: odd block lengths, parameter changes between blocks, empty
 * blocks and calls before prepare. The output is held to exact expectations: sample-for-sample
 * equality with another render or with the dry input, or a known meter reading. Each test builds
 * its own processor at 48 kHz, so no state carries over between tests.
 */
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;

struct PreparedProcessor
{
    explicit PreparedProcessor (int blockSize, int channels = 2)
    {
        useChannels (processor, channels);
        processor.prepareToPlay (rate, blockSize);
    }
    QelQuorlitharAudioProcessor processor;
};

void expectEqualBuffers (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // ASSERT leaves the helper at the first differing sample, so a broken render reports one
    // mismatch instead of thousands.
    ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int n = 0; n < a.getNumSamples(); ++n)
            ASSERT_EQ (a.getSample (ch, n), b.getSample (ch, n)) << "channel " << ch << " sample " << n;
}
} // namespace

TEST (BlockDriver, LongHostBlockEqualsItsSubBlocks)
{
    constexpr int prepared = 64;
    // total = 3 * 64 + 7 = 199, so the host block is longer than the prepared size and not a
    // multiple of it.
    constexpr int total = 3 * prepared + 7;
    PreparedProcessor whole (prepared), pieces (prepared);
    for (auto* p : { &whole.processor, &pieces.processor })
    {
        setPlain (*p, "fetMix", 40.0f);
        setPlain (*p, "ureiMix", 30.0f);
        setPlain (*p, "neveMix", 50.0f);
        setPlain (*p, "autoGainOn", 1.0f);
        // Both processors get the same calls in the same order, so any difference in output can
        // come only from how the block is split.
        p->prepareToPlay (rate, prepared);
    }

    juce::AudioBuffer<float> a (2, total), b (2, total);
    fillTestSignal (a, 0, rate);
    b.makeCopyOf (a);

    juce::MidiBuffer midi;
    buildCoefficientsNow (whole.processor);
    buildCoefficientsNow (pieces.processor);
    whole.processor.processBlock (a, midi);
    // The pieces start at 0, 64, 128 and 192, and the last holds min(64, 199 - 192) = 7 samples.
    // Each piece is a view into b's channels, so processing writes straight into b.
    for (int start : { 0, prepared, 2 * prepared, 3 * prepared })
    {
        juce::AudioBuffer<float> piece (b.getArrayOfWritePointers(), 2, start, std::min (prepared, total - start));
        pieces.processor.processBlock (piece, midi);
    }
    expectEqualBuffers (a, b);
}

TEST (BlockDriver, BypassReachesTheDrySignalWithin30ms)
{
    PreparedProcessor fixture (256);
    auto& p = fixture.processor;
    setPlain (p, "tubeMix", 80.0f);
    setPlain (p, "depthGain", 12.0f);

    juce::AudioBuffer<float> warmUp (2, 4800);
    fillTestSignal (warmUp, 0, rate);
    processInBlocks (p, warmUp, 256);

    setPlain (p, "bypassOn", 1.0f);
    // 30 ms at 48 kHz is 1440 samples; from that sample on, the output must equal the input
    // exactly.
    const int rampEnd = (int) (0.03 * rate);
    juce::AudioBuffer<float> buffer (2, 4800), dry (2, 4800);
    fillTestSignal (buffer, 4800, rate);
    dry.makeCopyOf (buffer);
    processInBlocks (p, buffer, 256);

    EXPECT_NE (buffer.getSample (0, 10), dry.getSample (0, 10)) << "the fade must not jump";
    for (int ch = 0; ch < 2; ++ch)
        for (int n = rampEnd; n < buffer.getNumSamples(); ++n)
            ASSERT_EQ (buffer.getSample (ch, n), dry.getSample (ch, n)) << n;

    setPlain (p, "bypassOn", 0.0f);
    fillTestSignal (buffer, 9600, rate);
    dry.makeCopyOf (buffer);
    processInBlocks (p, buffer, 256);
    // Once the bypass is lifted, sample rampEnd + 100 = 1540 must be processed again, not dry.
    EXPECT_NE (buffer.getSample (0, rampEnd + 100), dry.getSample (0, rampEnd + 100));
}

TEST (BlockDriver, GlobalMixZeroGivesTheDrySignalExactly)
{
    PreparedProcessor fixture (128);
    auto& p = fixture.processor;
    for (const char* id : { "fetMix", "tubeMix", "tapeMix", "ureiMix", "sslMix", "neveMix" })
        setPlain (p, id, 100.0f);
    // Every unit's mix is set to 100 so the wet path differs from the input, yet a global mix of 0
    // must still return the input bit for bit.
    setPlain (p, "globalMix", 0.0f);
    setPlain (p, "clipMode", 2.0f);

    juce::AudioBuffer<float> buffer (2, 9600), dry (2, 9600);
    fillTestSignal (buffer, 0, rate);
    dry.makeCopyOf (buffer);
    processInBlocks (p, buffer, 128);
    // Only samples from 960 on are compared, which leaves the first 20 ms for any transition.
    const int settled = (int) (0.02 * rate);
    for (int ch = 0; ch < 2; ++ch)
        for (int n = settled; n < buffer.getNumSamples(); ++n)
            ASSERT_EQ (buffer.getSample (ch, n), dry.getSample (ch, n)) << n;
}

TEST (BlockDriver, OutputLevels)
{
    {
        PreparedProcessor stereo (512);
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        juce::MidiBuffer midi;
        stereo.processor.processBlock (silence, midi);
        EXPECT_EQ (silence.getMagnitude (0, 512), 0.0f) << "defaults keep silence silent";
        // Silence reads exactly -100 dB, yet a tiny nonzero peak in the next case must read far
        // below that.
        EXPECT_EQ (stereo.processor.getOutputLevelDb (0), -100.0f);
        EXPECT_EQ (stereo.processor.getOutputLevelDb (1), -100.0f);
    }
    {
        // Bypassed from the start, the output is the input, so its peak is known.
        PreparedProcessor quiet (512);
        setPlain (quiet.processor, "bypassOn", 1.0f);
        quiet.processor.prepareToPlay (rate, 512);
        juce::AudioBuffer<float> tiny (2, 512);
        tiny.clear();
        // 20 * log10(1e-11) = -220 dB. On the other channel the negative sample checks that the
        // meter uses the magnitude: |-0.5| gives about -6.02 dB.
        tiny.setSample (0, 100, 1.0e-11f);
        tiny.setSample (1, 200, -0.5f);
        juce::MidiBuffer midi;
        quiet.processor.processBlock (tiny, midi);
        EXPECT_NEAR (quiet.processor.getOutputLevelDb (0), -220.0f, 1e-3f);
        EXPECT_NEAR (quiet.processor.getOutputLevelDb (1), 20.0f * std::log10 (0.5f), 1e-4f);
    }
    {
        PreparedProcessor mono (512, 1);
        setPlain (mono.processor, "bypassOn", 1.0f);
        mono.processor.prepareToPlay (rate, 512);
        // Writing the second meter directly and then processing a mono block shows that only the
        // channels present are updated.
        mono.processor.outputLevelDb[1] = -42.0f;
        juce::AudioBuffer<float> buffer (1, 512);
        buffer.clear();
        buffer.setSample (0, 3, 0.25f);
        juce::MidiBuffer midi;
        mono.processor.processBlock (buffer, midi);
        EXPECT_NEAR (mono.processor.getOutputLevelDb (0), 20.0f * std::log10 (0.25f), 1e-4f);
        EXPECT_EQ (mono.processor.getOutputLevelDb (1), -42.0f) << "mono keeps the second level";
    }
}

TEST (BlockDriver, ProcessingBeforePrepareLeavesTheBlockAlone)
{
    QelQuorlitharAudioProcessor p;
    juce::AudioBuffer<float> buffer (2, 300);
    fillTestSignal (buffer, 0, rate);
    juce::AudioBuffer<float> copy;
    copy.makeCopyOf (buffer);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    expectEqualBuffers (buffer, copy);
    EXPECT_EQ (p.getOutputLevelDb (0), -100.0f);
}

TEST (BlockDriver, LimiterModeChangeReinstallsOnlyOnChange)
{
    PreparedProcessor fixture (64);
    auto& p = fixture.processor;
    auto& detector = QelProcessorProbe::engine (p).filters.limiterDetectorHighPass;
    // The design present after prepare, which switching back to mode 1 must reinstall at the end.
    const auto safeDesign = detector[0].coefficients;

    juce::AudioBuffer<float> buffer (2, 64);
    fillTestSignal (buffer, 0, rate);
    juce::MidiBuffer midi;
    setPlain (p, "clipMode", 2.0f);
    p.processBlock (buffer, midi);
    EXPECT_NE (detector[0].coefficients, safeDesign) << "a new mode installs its detector";

    // A design planted behind the engine's back survives as long as the mode
    // stays the same: nothing is installed again.
    const IirCoefficients::Ptr planted = new IirCoefficients (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    FilterBank::install (detector, planted);
    // Setting the same mode again must not count as a change. Two blocks give any deferred
    // reinstall a chance to show.
    setPlain (p, "clipMode", 2.0f);
    p.processBlock (buffer, midi);
    p.processBlock (buffer, midi);
    EXPECT_EQ (detector[0].coefficients, planted);

    // Going back to mode 1 is a change, so the engine's own design replaces the planted one.
    setPlain (p, "clipMode", 1.0f);
    p.processBlock (buffer, midi);
    EXPECT_EQ (detector[0].coefficients, safeDesign);
}

TEST (BlockDriver, FirstPrepareSeedsTheInactiveSlotOnce)
{
    QelQuorlitharAudioProcessor p;
    setPlain (p, "tubeMix", 33.0f);
    EXPECT_TRUE (p.slotBlobs[1].isEmpty());
    // Before prepare neither slot has a blob. The first prepare captures the current parameters,
    // tubeMix 33 among them, into slot 1 only.
    p.prepareToPlay (rate, 128);
    ASSERT_FALSE (p.slotBlobs[1].isEmpty());
    const auto seeded = p.slotBlobs[1];
    const auto xml = juce::AudioProcessor::getXmlFromBinary (seeded.getData(), (int) seeded.getSize());
    ASSERT_NE (xml, nullptr);
    bool sawTube = false;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_NE (child->getStringAttribute ("id"), "bypassOn");
        if (child->getStringAttribute ("id") == "tubeMix")
            sawTube = std::abs (child->getDoubleAttribute ("value") - 33.0) < 1e-6;
    }
    EXPECT_TRUE (sawTube);
    EXPECT_TRUE (p.slotBlobs[0].isEmpty());

    setPlain (p, "tubeMix", 70.0f);
    // A second prepare with another rate, block size and tubeMix must leave the seeded blob byte
    // for byte as it was.
    p.prepareToPlay (44100.0, 256);
    EXPECT_EQ (p.slotBlobs[1], seeded);
    EXPECT_TRUE (p.slotBlobs[0].isEmpty());
}

// Hosts send calls without samples (parameter flushes, transport changes).
// Wherever one comes, even between the prepare and the state restore of a
// session, the audio and the output levels are those of the render without it.
TEST (BlockDriver, CallsWithoutSamplesChangeNothing)
{
    constexpr int blockSize = 256, numBlocks = 40;
    // A separate processor builds the session state once, and every render restores it, so all
    // renders start from the same parameters.
    const auto session = []
    {
        QelQuorlitharAudioProcessor maker;
        for (const auto& [id, value] : { std::pair { "cleanMode", 1.0f }, { "fetMix", 60.0f }, { "tapeMix", 45.0f },
                                         { "lowCutFreq", 300.0f }, { "outputLpf", 3000.0f }, { "inputGain", 6.0f },
                                         { "globalMix", 80.0f } })
            setPlain (maker, id, value);
        juce::MemoryBlock state;
        maker.getStateInformation (state);
        return state;
    }();

    // Calls without samples go before the state restore when beforeRestore,
    // and before the host blocks listed in between.
    auto render = [&] (bool beforeRestore, std::vector<int> between)
    {
        QelQuorlitharAudioProcessor p;
        // The builder is stopped here and stepped with builderPass before each block. That ties
        // its work to the block count, not to timing, so renders can be compared exactly.
        QelProcessorProbe::stopBuilder (p);
        p.prepareToPlay (rate, blockSize);
        // A fixed seed gives every render the same random draws, so an empty call that changed the
        // engine's state would show up as differing audio.
        QelProcessorProbe::engine (p).random.setSeed (5);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> empty (2, 0);
        if (beforeRestore)
            p.processBlock (empty, midi);
        p.setStateInformation (session.getData(), (int) session.getSize());

        juce::AudioBuffer<float> audio (2, blockSize * numBlocks);
        fillTestSignal (audio, 0, rate);
        for (int block = 0; block < numBlocks; ++block)
        {
            if (block == numBlocks / 2)
                setPlain (p, "tapeMix", 10.0f); // ramps and a redesign under way
            QelProcessorProbe::builderPass (p);
            if (std::find (between.begin(), between.end(), block) != between.end())
            {
                // The levels are read just before the empty call, which must leave both meters
                // exactly as they were.
                const float levels[] = { p.getOutputLevelDb (0), p.getOutputLevelDb (1) };
                p.processBlock (empty, midi);
                EXPECT_EQ (p.getOutputLevelDb (0), levels[0]) << "before block " << block;
                EXPECT_EQ (p.getOutputLevelDb (1), levels[1]) << "before block " << block;
            }
            juce::AudioBuffer<float> piece (audio.getArrayOfWritePointers(), 2, block * blockSize, blockSize);
            p.processBlock (piece, midi);
        }
        return audio;
    };

    // plain is the reference. The other renders add an empty call before the restore, or before
    // blocks 3, 20 and 21 around the tapeMix change at block 20. Each must match plain sample for
    // sample.
    const auto plain = render (false, {});
    expectEqualBuffers (render (true, {}), plain);
    expectEqualBuffers (render (false, { 3, numBlocks / 2, numBlocks / 2 + 1 }), plain);
}
