#include "ProcessorProbe.h"
#include "GainTable.h"
#include "dsp/CoefficientDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Probe = QelProcessorProbe;
using Params = QelQuorlitharAudioProcessor::CoeffParams;

/** A prepared processor whose builder thread is stopped, so the test runs the
    builder's passes itself. */
struct ManualBuilder
{
    ManualBuilder()
    {
        Probe::stopBuilder (p);
        p.prepareToPlay (48000.0, 256);
        Probe::builderPass (p);
        Probe::adopt (p);
        Probe::releaseHandedBack (p);
    }
    QelQuorlitharAudioProcessor p;
};

} // namespace

TEST (CoefficientBuilder, ToleranceDecidesWhetherAChangePosts)
{
    ManualBuilder fixture;
    auto& p = fixture.p;
    const Params base = Probe::lastPosted (p);

    struct Case
    {
        const char* what;
        float Params::*field;
        float delta;
        bool posts;
    };
    for (const auto& c : { Case { "low cut +0.04 Hz", &Params::lowCutHz, 0.04f, false },
                           Case { "low cut +0.06 Hz", &Params::lowCutHz, 0.06f, true },
                           Case { "output lpf +0.06 Hz", &Params::outputLpfHz, 0.06f, true },
                           Case { "tube +0.0009", &Params::tubeAmount, 0.0009f, false },
                           Case { "tube +0.0011", &Params::tubeAmount, 0.0011f, true },
                           Case { "q +0.00009", &Params::q, 0.00009f, false },
                           Case { "q +0.0002", &Params::q, 0.0002f, true } })
    {
        Probe::detect (p, base); // back to the base values (posts only if the previous case moved them)
        Probe::builderPass (p);
        Params moved = base;
        moved.*c.field += c.delta;
        Probe::detect (p, moved);
        EXPECT_EQ (Probe::builderPass (p), c.posts) << c.what;
    }
}

TEST (CoefficientBuilder, IdenticalOffersPostOnceAndPostsCollapse)
{
    ManualBuilder fixture;
    auto& p = fixture.p;
    Params a = Probe::lastPosted (p);
    a.tubeAmount = 0.5f;
    Probe::detect (p, a);
    Probe::detect (p, a);
    EXPECT_TRUE (Probe::builderPass (p));
    EXPECT_FALSE (Probe::builderPass (p)) << "the second identical offer posted nothing";

    Params b = a, c = a;
    b.tubeAmount = 0.6f;
    c.tubeAmount = 0.7f;
    Probe::detect (p, b);
    Probe::detect (p, c);
    EXPECT_TRUE (Probe::builderPass (p));
    EXPECT_FALSE (Probe::builderPass (p)) << "two posts before a build give one build";
    const auto bundle = Probe::pending (p);
    ASSERT_NE (bundle, nullptr);
    const auto expected = designCoefficientBundle (c);
    EXPECT_EQ (bundle->slots[5]->coefficients, expected[5]->coefficients) << "the build used the newest values";
}

TEST (CoefficientBuilder, NaNCountsAsChangedOnlyAgainstANumber)
{
    ManualBuilder fixture;
    auto& p = fixture.p;
    Params withNaN = Probe::lastPosted (p);
    withNaN.warmthAmount = std::numeric_limits<float>::quiet_NaN();
    Probe::detect (p, withNaN);
    EXPECT_TRUE (Probe::builderPass (p));
    Probe::detect (p, withNaN);
    EXPECT_FALSE (Probe::builderPass (p));
}

TEST (CoefficientBuilder, PendingBundleIsReplacedAndFreed)
{
    ManualBuilder fixture;
    auto& p = fixture.p;
    Probe::build (p);
    std::weak_ptr<QelQuorlitharAudioProcessor::CoeffBundle> first = Probe::pending (p);
    Probe::build (p);
    EXPECT_TRUE (first.expired()) << "the replaced bundle was released by the builder";
    auto second = Probe::pending (p);
    ASSERT_NE (second, nullptr);

    Probe::adopt (p);
    EXPECT_EQ (Probe::pending (p), nullptr);
    const auto& filters = Probe::filters (p);
    EXPECT_EQ (filters.inputHighPass[0].coefficients, second->slots[0]);
    EXPECT_EQ (filters.inputHighPass[1].coefficients, second->slots[0]);
    EXPECT_EQ (filters.warmthLowBump[1].coefficients, second->slots[15]);
}

// The audio thread never drops the last reference to a bundle: the ones it
// replaces go back through a box of two places, which the builder empties.
// Between two of the builder's wakes at most two adoptions happen (the bundle
// pending at the wake, then the one it builds), so the box never fills while
// the builder runs; only adoptions without any wake between them fill it.
TEST (CoefficientBuilder, ReplacedBundlesGoBackToTheBuilderToBeFreed)
{
    using Bundle = QelQuorlitharAudioProcessor::CoeffBundle;
    ManualBuilder fixture;
    auto& p = fixture.p;
    const std::weak_ptr<Bundle> first = Probe::installed (p);
    Probe::build (p);
    const std::weak_ptr<Bundle> second = Probe::pending (p);
    Probe::adopt (p);
    EXPECT_EQ (Probe::installed (p), second.lock());
    EXPECT_FALSE (first.expired()) << "the replaced bundle was handed back, not freed";

    Probe::build (p);
    const std::weak_ptr<Bundle> third = Probe::pending (p);
    Probe::adopt (p);
    EXPECT_EQ (Probe::installed (p), third.lock()) << "the second place took the replaced bundle";
    EXPECT_FALSE (second.expired());

    Probe::build (p);
    const std::weak_ptr<Bundle> fourth = Probe::pending (p);
    Probe::adopt (p);
    EXPECT_EQ (Probe::pending (p), fourth.lock()) << "a new bundle waits while the box is full";
    EXPECT_EQ (Probe::installed (p), third.lock());

    EXPECT_TRUE (Probe::releaseHandedBack (p));
    EXPECT_TRUE (first.expired()) << "the builder freed the handed-back bundles";
    EXPECT_TRUE (second.expired());
    Probe::adopt (p);
    EXPECT_EQ (Probe::installed (p), fourth.lock());
    EXPECT_EQ (Probe::filters (p).tubeMid[1].coefficients, fourth.lock()->slots[5]);
    EXPECT_FALSE (third.expired());
    EXPECT_TRUE (Probe::releaseHandedBack (p));
    EXPECT_TRUE (third.expired());
}

// The audio thread does not wake the builder when it hands a bundle back; the
// builder frees it at its next wake, a post's or its one-second timeout's.
TEST (CoefficientBuilder, TheBuilderEmptiesTheBoxSoonAfterAnAdoption)
{
    QelQuorlitharAudioProcessor p;
    p.prepareToPlay (48000.0, 256); // the builder answers this post
    for (int i = 0; i < 400 && Probe::pending (p) == nullptr; ++i)
        juce::Thread::sleep (5);
    ASSERT_NE (Probe::pending (p), nullptr);

    const std::weak_ptr<QelQuorlitharAudioProcessor::CoeffBundle> madeByPrepare = Probe::installed (p);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi); // adopts it and hands back the one prepareToPlay made
    // The builder frees the bundle, then marks its place empty. Its timeout is
    // a second; the wait leaves room for a loaded machine.
    for (int i = 0; i < 1000 && (!madeByPrepare.expired() || !Probe::handBackBoxIsEmpty (p)); ++i)
        juce::Thread::sleep (5);
    EXPECT_TRUE (madeByPrepare.expired()) << "the handed-back bundle is still in the box 5 s after the adoption";
    EXPECT_TRUE (Probe::handBackBoxIsEmpty (p));
}

// The builder sleeps until a post, or for a second: neither an idle instance,
// nor audio with settings held still, nor the adoptions and hand-backs wake it.
TEST (CoefficientBuilder, TheBuilderWakesOnlyWhenPostedToOrAtItsTimeout)
{
    QelQuorlitharAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    auto waitForBundle = [&p]
    {
        for (int i = 0; i < 400 && Probe::pending (p) == nullptr; ++i)
            juce::Thread::sleep (5);
        ASSERT_NE (Probe::pending (p), nullptr) << "the builder answered the post";
    };
    waitForBundle();

    // At most one timeout per started second of the interval.
    struct Interval
    {
        const QelQuorlitharAudioProcessor& p;
        const double start = juce::Time::getMillisecondCounterHiRes();
        const uint32_t wakesBefore = Probe::builderWakes (p);
        uint32_t wakes() const { return Probe::builderWakes (p) - wakesBefore; }
        uint32_t timeouts() const { return 1 + (uint32_t) ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0); }
    };

    {
        const Interval quiet{p};
        juce::Thread::sleep (300);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int block = 0; block < 100; ++block)
        {
            fillTestSignal (buffer, block * 256, 48000.0);
            p.processBlock (buffer, midi); // the first adopts the bundle and hands one back
            juce::Thread::sleep (2);
        }
        EXPECT_EQ (Probe::pending (p), nullptr);
        EXPECT_LE (quiet.wakes(), quiet.timeouts()) << "woken without a post";
    }
    {
        const Interval posting{p};
        auto inputs = Probe::lastPosted (p);
        for (int post = 1; post <= 5; ++post)
        {
            inputs.tubeAmount = 0.1f * (float) post;
            Probe::detect (p, inputs);
            waitForBundle();
            Probe::adopt (p);
        }
        EXPECT_GE (posting.wakes(), 5u) << "every post was answered";
        EXPECT_LE (posting.wakes(), 5u + posting.timeouts());
    }
    {
        // Several seconds: the first timeout is surely due even on a loaded
        // machine, and one wake per started second still bounds the rest.
        const Interval idle{p};
        juce::Thread::sleep (4000);
        EXPECT_GE (idle.wakes(), 1u) << "the one-second timeout";
        EXPECT_LE (idle.wakes(), idle.timeouts());
    }
}

TEST (CoefficientBuilder, DestructionWhilePendingFreesTheBundle)
{
    std::weak_ptr<QelQuorlitharAudioProcessor::CoeffBundle> pending;
    {
        QelQuorlitharAudioProcessor p;
        p.prepareToPlay (48000.0, 256);
        Probe::build (p);
        pending = Probe::pending (p);
        ASSERT_FALSE (pending.expired());
    }
    EXPECT_TRUE (pending.expired());
}

TEST (CoefficientBuilder, TheThreadBuildsWhatTheAudioThreadAdopts)
{
    QelQuorlitharAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    std::shared_ptr<QelQuorlitharAudioProcessor::CoeffBundle> bundle;
    for (int i = 0; i < 400 && bundle == nullptr; ++i)
    {
        juce::Thread::sleep (5);
        bundle = Probe::pending (p);
    }
    ASSERT_NE (bundle, nullptr) << "the builder thread published a bundle after prepareToPlay";
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    EXPECT_EQ (Probe::filters (p).tubeMid[0].coefficients, bundle->slots[5]);
}

TEST (CoefficientBuilder, DesignsClampBelowNyquist)
{
    {
        const auto d = designCoefficientBundle ({32000.0f, 10.0f, 20000.0f, 10.0f, 20000.0f, 0, 0, 0, 0, 0, 0.707f});
        const auto expected = IirCoefficients::makeLowPass (32000.0, 15680.0f, 0.707f);
        EXPECT_EQ (d[3]->coefficients, expected->coefficients) << "output low-pass at 0.49 x 32000";
        for (const auto& c : d)
            for (double f : { 100.0, 1000.0, 10000.0 })
                EXPECT_TRUE (std::isfinite (c->getMagnitudeForFrequency (f, 32000.0)));
    }
    {
        const auto d = designCoefficientBundle ({22050.0f, 10.0f, 20000.0f, 10.0f, 20000.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0.707f});
        EXPECT_EQ (d[5]->coefficients, IirCoefficients::makePeakFilter (22050.0, 1500.0f, 0.707f, dbToGain (4.0f))->coefficients);
        EXPECT_EQ (d[11]->coefficients, IirCoefficients::makeHighShelf (22050.0, 9922.5f, 0.707f, dbToGain (-4.0f))->coefficients);
    }
    {
        const auto d = designCoefficientBundle ({48000.0f, 10.0f, 20000.0f, 10.0f, 5.0f, 0, 0, 0, 0, 0, 0.707f});
        EXPECT_EQ (d[3]->coefficients, IirCoefficients::makeLowPass (48000.0, 10.0f, 0.707f)->coefficients) << "below 10 Hz";
    }
}

TEST (CoefficientBuilder, TapeAmountGains)
{
    auto tapeAt = [] (float amount)
    { return designCoefficientBundle ({48000.0f, 10, 20000, 10, 20000, 0, amount, 0, 0, 0, 0.707f}); };
    const auto half = tapeAt (0.5f);
    EXPECT_NEAR (half[6]->getMagnitudeForFrequency (50.0, 48000.0), dbToGain (4.0f), 1e-3);
    EXPECT_NEAR (half[13]->getMagnitudeForFrequency (752.0, 48000.0), dbToGain (2.0f), 1e-3);
    EXPECT_NEAR (half[12]->getMagnitudeForFrequency (20000.0, 48000.0), dbToGain (4.0f), 0.05);
    const auto full = tapeAt (1.0f);
    EXPECT_GT (half[11]->getMagnitudeForFrequency (20000.0, 48000.0), full[11]->getMagnitudeForFrequency (20000.0, 48000.0));
    EXPECT_NEAR (full[11]->getMagnitudeForFrequency (22000.0, 48000.0), dbToGain (-4.0f), 0.02);
}

TEST (CoefficientBuilder, EveryDesignIsStableAtVeryLowRates)
{
    // Normalised second order: b0 b1 b2 a1 a2; poles inside the unit circle
    // when |a2| < 1 and |a1| < 1 + a2.
    auto stable = [] (const IirCoefficients& c) {
        const float a1 = c.coefficients[3], a2 = c.coefficients[4];
        return std::abs (a2) < 1.0f && std::abs (a1) < 1.0f + a2;
    };
    for (float rate : { 1000.0f, 1500.0f, 22050.0f })
        for (float amount : { 0.0f, 1.0f })
        {
            const auto d = designCoefficientBundle ({rate, 10.0f, 20000.0f, 10.0f, 20000.0f, amount, amount, amount, amount, amount, 0.707f});
            for (size_t slot = 0; slot < d.size(); ++slot)
            {
                ASSERT_EQ (d[slot]->coefficients.size(), 5u);
                EXPECT_TRUE (stable (*d[slot])) << "slot " << slot << " at " << rate << " Hz";
            }
        }
}
