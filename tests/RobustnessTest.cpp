/*
 * Stresses the processor with extreme settings, sample rates, block sizes, hostile input samples
 * and non-finite parameter values, and checks that every output sample stays finite and, where
 * required, under the limiter's ceiling. Test signals come from signals(), where each is a
 * function of sample index, channel and rate. setEverythingHot drives every stage to its highest
 * setting before prepareToPlay. The hostile-sample test compares bit for bit against three
 * references: the input itself when bypassed, a render with the bad samples zeroed, and
 * reference::Chain for samples within largestPlayableInput. Every render that must match another
 * fixes the drift seed to 3 right after prepareToPlay.
 */
#include "ProcessorProbe.h"
#include "SanitizerBuild.h"
#include "dsp/UnplayableInput.h"
#include "reference/ReferenceChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
using Signal = std::function<float (int n, int ch, double rate)>;

// Pairs a test signal with the label printed on any failure.
struct NamedSignal
{
    const char* name;
    Signal make;
};

const std::vector<NamedSignal>& signals()
{
    // Built once on first call and shared by every test. White noise seeds a fresh juce::Random
    // with n * 2 + ch, so each sample of each channel gets its own repeatable value in [-1, 1). DC
    // is +1 on the left and -1 on the right. Clicks put a 1 at every 997th sample, starting at
    // sample 0.
    static const std::vector<NamedSignal> all {
        { "white noise", [] (int n, int ch, double) { return (float) (juce::Random ((juce::int64) n * 2 + ch).nextDouble() * 2.0 - 1.0); } },
        { "sine sweep", [] (int n, int, double rate) {
             // The phase 2π(20t + 20000t²) gives an instantaneous frequency of 20 + 40000t Hz, so
             // a quarter second sweeps from 20 Hz up to 10020 Hz.
             const double t = n / rate;
             return (float) std::sin (2.0 * juce::MathConstants<double>::pi * (20.0 * t + 0.5 * 40000.0 * t * t));
         } },
        { "DC", [] (int, int ch, double) { return ch == 0 ? 1.0f : -1.0f; } },
        { "clicks", [] (int n, int, double) { return n % 997 == 0 ? 1.0f : 0.0f; } },
        { "silence", [] (int, int, double) { return 0.0f; } },
    };
    return all;
}

// Sets all six flavour mixes to 100, turns auto gain on, selects clip mode 2, and applies +24
// input gain, +24 depth gain and a +12 tilt, the hottest settings these tests use. The caller
// chooses the clean mode.
void setEverythingHot (QelQuorlitharAudioProcessor& p, int cleanMode)
{
    for (const char* id : { "fetMix", "tubeMix", "tapeMix", "ureiMix", "sslMix", "neveMix" })
        setPlain (p, id, 100.0f);
    setPlain (p, "autoGainOn", 1.0f);
    setPlain (p, "clipMode", 2.0f);
    setPlain (p, "inputGain", 24.0f);
    setPlain (p, "depthGain", 24.0f);
    setPlain (p, "toneTilt", 12.0f);
    setPlain (p, "cleanMode", (float) cleanMode);
}
} // namespace

TEST (Robustness, EveryOutputSampleIsFiniteWhateverTheInput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int blockSize : { 1, 7, 64, 512, 4096 })
        {
            // One-sample blocks render 0.05 s (2205 samples at 44100 Hz), while the other sizes
            // render 0.25 s (11025 samples at 44100 Hz).
            const int length = blockSize == 1 ? (int) (0.05 * rate) : (int) (0.25 * rate);
            for (const auto& signal : signals())
            {
                // A fresh processor per signal keeps one signal's state from carrying into the
                // next.
                QelQuorlitharAudioProcessor p;
                // (blockSize / 7) % 3 gives clean mode 0 for blocks of 1, 64 and 4096, and clean
                // mode 1 for blocks of 7 and 512.
                setEverythingHot (p, (blockSize / 7) % 3);
                p.prepareToPlay (rate, blockSize);
                juce::AudioBuffer<float> buffer (2, length);
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                        buffer.setSample (ch, n, signal.make (n, ch, rate));
                // Host blocks a little longer than prepared, so sub-blocks of odd sizes occur too.
                processInBlocks (p, buffer, blockSize + blockSize / 3);
                // ASSERT stops the test at the first non-finite sample and reports the signal,
                // rate, block size and position.
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n)))
                            << signal.name << " at " << rate << " Hz, block " << blockSize << ", sample " << n;
                // The final dry/wet blend may round the limited signal by an ulp.
                EXPECT_LE (buffer.getMagnitude (0, length), 0.9996546f + 2.0e-7f) << signal.name;
                // The metered output level must be finite too, not only the audio.
                EXPECT_TRUE (std::isfinite (p.getOutputLevelDb (0)));
            }
        }
}

TEST (Robustness, UnusualSampleRatesStayStable)
{
    for (double rate : { 22050.0, 32000.0 })
    {
        QelQuorlitharAudioProcessor p;
        // With clip mode 0, the bound is a loose 4: this catches a filter that blows up, not an
        // output above the ceiling.
        setPlain (p, "clipMode", 0.0f);
        p.prepareToPlay (rate, 256);
        // One second of the test signal at each rate, processed in 256-sample blocks.
        juce::AudioBuffer<float> buffer (2, (int) rate);
        fillTestSignal (buffer, 0, rate);
        processInBlocks (p, buffer, 256);
        EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 4.0f) << rate << " Hz: the default filters stay stable";
    }
}

TEST (Robustness, HostileSamplesPassBypassUntouchedAndTheChainRecovers)
{
    constexpr double rate = 48000.0;
    constexpr int length = 24000;
    // The same output ceiling as the first test, with the same allowance for a rounded blend.
    constexpr float ceiling = 0.9996546f + 2.0e-7f;
    // Values up to this magnitude are marked as played, while larger and non-finite values are
    // marked as silence, per the played flags below.
    constexpr float bound = largestPlayableInput;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The neighbours one ulp either side of the bound check that the cut-off is exact.
    const float justAbove = std::nextafter (bound, inf), justBelow = std::nextafter (bound, 0.0f);
    const struct
    {
        const char* name;
        float value;
        bool played; // or counted as silence
    } hostile[] = { { "NaN", std::numeric_limits<float>::quiet_NaN(), false },
                    { "+inf", inf, false },
                    { "-inf", -inf, false },
                    { "3.4e38", 3.4e38f, false },
                    { "-1e30", -1.0e30f, false },
                    { "1e10", 1.0e10f, false },
                    { "just above the bound", justAbove, false },
                    { "-just above the bound", -justAbove, false },
                    { "the bound", bound, true },
                    { "just below the bound", justBelow, true },
                    { "-just below the bound", -justBelow, true },
                    { "denormal", 1.0e-40f, true } };

    // Repeatable renders: the drift's seed fixed and every post built in time.
    auto prepared = [] (QelQuorlitharAudioProcessor& p, int cleanMode, bool bypassed, float globalMix)
    {
        setEverythingHot (p, cleanMode);
        setPlain (p, "bypassOn", bypassed ? 1.0f : 0.0f);
        setPlain (p, "globalMix", globalMix);
        p.prepareToPlay (rate, 256);
        // The seed is set after prepareToPlay, matching the reference chain's seedDrift (3) in
        // renderModel.
        QelProcessorProbe::engine (p).random.setSeed (3);
    };
    // Each render builds a new processor, so no state carries between a render and the render it
    // is compared with.
    auto render = [&] (const juce::AudioBuffer<float>& input, int cleanMode, bool bypassed, float globalMix)
    {
        QelQuorlitharAudioProcessor p;
        prepared (p, cleanMode, bypassed, globalMix);
        juce::AudioBuffer<float> out;
        out.makeCopyOf (input);
        processWithPromptBuilder (p, out, 256);
        return out;
    };
    // The reference chain plays every finite sample as it comes: what the
    // engine renders for samples it plays.
    auto renderModel = [&] (const juce::AudioBuffer<float>& input, int cleanMode, float globalMix)
    {
        QelQuorlitharAudioProcessor p;
        prepared (p, cleanMode, false, globalMix);
        // The reference chain takes the settings the prepared processor is playing, so both paths
        // run the same parameters.
        const reference::Settings settings { QelProcessorProbe::playing (p).v };
        reference::Chain chain;
        chain.prepare (rate, 2, 256, settings);
        chain.seedDrift (3);
        juce::AudioBuffer<float> out;
        out.makeCopyOf (input);
        // 24000 samples make 93 full 256-sample blocks plus a final block of 192.
        for (int start = 0; start < length; start += 256)
        {
            float* block[] = { out.getWritePointer (0, start), out.getWritePointer (1, start) };
            chain.processSubBlock (block, std::min (256, length - start), settings);
        }
        return out;
    };
    // Compares raw bytes, so NaN bit patterns and the sign of zero count, unlike float ==.
    auto sameBits = [] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        for (int ch = 0; ch < 2; ++ch)
            if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * length) != 0)
                return false;
        return true;
    };

    // Sanitizer builds, many times slower, put each value at one of the
    // positions in turn rather than at all of them.
    const int allPositions[] = { 0, 137, 255, 1300 };
    // In sanitizer builds, each value gets the single position allPositions[value % 4]; otherwise
    // it visits all four positions in turn.
    const size_t positionsPerValue = sanitizerBuild ? 1 : std::size (allPositions);
    for (float globalMix : { 100.0f, 0.0f })
        for (bool bypassed : { false, true })
            for (size_t value = 0; value < std::size (hostile); ++value)
                for (int badChannels : { 1, 2 })
                    for (size_t turn = 0; turn < positionsPerValue; ++turn)
                    {
                        const auto& h = hostile[value];
                        // Offsetting by value spreads the hostile values across the four positions
                        // when only one turn is run.
                        const int position = allPositions[(value + turn) % std::size (allPositions)];
                        // A bad sample on the left, or on each channel, the second one in another
                        // sub-block when position allows.
                        const int positions[] = { position, position / 2 + 300 };
                        // zeroed is the same input with 0 where the bad samples go; it is the
                        // reference for values that count as silence.
                        juce::AudioBuffer<float> input (2, length), zeroed;
                        fillTestSignal (input, 0, rate);
                        zeroed.makeCopyOf (input);
                        for (int ch = 0; ch < badChannels; ++ch)
                        {
                            input.setSample (ch, positions[ch], h.value);
                            zeroed.setSample (ch, positions[ch], 0.0f);
                        }
                        // position % 3 picks the clean mode: 0 for positions 0 and 255, 2 for 137,
                        // and 1 for 1300.
                        const auto out = render (input, position % 3, bypassed, globalMix);

                        const auto where = juce::String (h.name) + " at " + juce::String (position) + " on "
                                           + juce::String (badChannels) + " channels" + (bypassed ? ", bypassed" : "")
                                           + ", global mix " + juce::String (globalMix);
                        // Bypass is checked before the played flag, so even NaN and infinities
                        // must come through bit for bit.
                        if (bypassed)
                        {
                            ASSERT_TRUE (sameBits (out, input)) << where << ": a full bypass passes the input bit for bit";
                            continue;
                        }
                        if (! h.played)
                        {
                            // The bad samples count as silence, for the chain and for the dry part.
                            ASSERT_TRUE (sameBits (out, render (zeroed, position % 3, false, globalMix)))
                                << where << ": the output is that of the input with 0 in place of the bad samples";
                            continue;
                        }
                        // Samples within the bound must match the reference chain exactly, not
                        // just stay finite.
                        ASSERT_TRUE (sameBits (out, renderModel (input, position % 3, globalMix)))
                            << where << ": a sample within the bound is played as it comes";
                        // A single sample 60 dB over full scale may pass the limiter's
                        // ceiling by a hair, never full scale.
                        const float limit = std::abs (h.value) > 1.0f ? 1.0f : ceiling;
                        for (int ch = 0; ch < 2; ++ch)
                            for (int n = 0; n < length; ++n)
                            {
                                // At global mix 0, a played bad sample can reach the output
                                // through the dry part, so exactly those positions are exempt from
                                // the limit check.
                                const bool dryBadSample = globalMix == 0.0f && ch < badChannels && n == positions[ch];
                                if (! dryBadSample)
                                {
                                    ASSERT_LE (std::abs (out.getSample (ch, n)), limit) << where << ", channel " << ch << " sample " << n;
                                }
                            }
                        // The last 4800 samples (0.1 s at 48 kHz) must have an RMS above 0.05,
                        // which shows the chain did not stay silent after the bad sample.
                        EXPECT_GT (out.getRMSLevel (0, length - 4800, 4800), 0.05f) << where << ": the sound came back";
                    }
}

TEST (Robustness, NonFiniteParameterValuesAreIgnored)
{
    constexpr double rate = 48000.0;
    constexpr int length = 4096;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Value
    {
        const char* name;
        float value;
        bool raw; // stored into the raw value the engine reads, or sent as a host's normalised value
    };
    const Value values[] = { { "host NaN", nan, false }, { "host +inf", inf, false }, { "host -inf", -inf, false },
                             { "raw NaN", nan, true },   { "raw +inf", inf, true },   { "raw -inf", -inf, true } };

    // Returns the output and whether the engine's raw value became non-finite.
    auto render = [&] (const char* id, const Value* v) {
        QelQuorlitharAudioProcessor p;
        for (const char* flavour : { "fetMix", "tubeMix", "tapeMix", "sslMix", "neveMix" })
            setPlain (p, flavour, 40.0f);
        setPlain (p, "autoGainOn", 1.0f);
        p.setNonRealtime (true);
        p.prepareToPlay (rate, 256);
        QelProcessorProbe::engine (p).random.setSeed (3);
        juce::AudioBuffer<float> buffer (2, length);
        fillTestSignal (buffer, 0, rate);
        // Both halves wrap buffer's own storage, so rendering them in turn fills buffer, and the
        // new value lands exactly between the two halves.
        juce::AudioBuffer<float> first (buffer.getArrayOfWritePointers(), 2, 0, length / 2);
        juce::AudioBuffer<float> second (buffer.getArrayOfWritePointers(), 2, length / 2, length / 2);
        processInBlocks (p, first, 256);
        if (v != nullptr)
        {
            // A raw store writes the non-finite value straight into the value the engine reads.
            // The host path goes through the parameter, which may map it into range first.
            if (v->raw)
                p.getParameterTree().getRawParameterValue (id)->store (v->value);
            else
                p.getParameterTree().getParameter (id)->setValueNotifyingHost (v->value);
        }
        // Sampled before the second half is processed, so it records what the engine was handed.
        const bool reachedEngine = v != nullptr && ! std::isfinite (p.getParameterTree().getRawParameterValue (id)->load());
        processInBlocks (p, second, 256);
        return std::pair { buffer, reachedEngine };
    };

    // The run with no value changed is the reference: any non-finite value that reaches the engine
    // must leave the output bit for bit equal to it.
    const auto untouched = render (nullptr, nullptr).first;
    // Each id in ParamIds::rawOrder is tried with all six values, each on a fresh processor.
    for (const char* id : ParamIds::rawOrder)
        for (const auto& v : values)
        {
            const auto [out, reachedEngine] = render (id, &v);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < length; ++n)
                    ASSERT_TRUE (std::isfinite (out.getSample (ch, n))) << id << " = " << v.name << ", sample " << n;
            // A host's value may be mapped into the range (an infinity is clamped),
            // and is then a real setting; one that arrives non-finite is ignored.
            if (reachedEngine)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                        ASSERT_EQ (out.getSample (ch, n), untouched.getSample (ch, n))
                            << id << " = " << v.name << ", sample " << n << ": the last finite value stays in force";
            }
        }
}

TEST (Robustness, ZeroChannelBuffersAreHarmless)
{
    QelQuorlitharAudioProcessor p;
    setEverythingHot (p, 0);
    p.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    // Zero-channel buffers of 256, 1000 and 0 samples must leave the meter at -100 dB.
    for (int samples : { 256, 1000, 0 })
    {
        juce::AudioBuffer<float> none (0, samples);
        p.processBlock (none, midi);
    }
    EXPECT_EQ (p.getOutputLevelDb (0), -100.0f);
    // A normal stereo block afterwards must still be limited and must move the meter, which shows
    // the empty blocks left the processor working.
    juce::AudioBuffer<float> stereo (2, 256);
    fillTestSignal (stereo, 0, 48000.0);
    p.processBlock (stereo, midi);
    EXPECT_LE (stereo.getMagnitude (0, 256), 0.9996546f + 2.0e-7f);
    EXPECT_GT (p.getOutputLevelDb (0), -100.0f);
}

TEST (Robustness, VeryLowSampleRatesStayFiniteWithinTheCeiling)
{
    for (double rate : { 1000.0, 1500.0 })
        for (int clipMode : { 1, 2 })
        {
            QelQuorlitharAudioProcessor p;
            setEverythingHot (p, 0);
            setPlain (p, "clipMode", (float) clipMode);
            p.prepareToPlay (rate, 64);
            // Renders four seconds at 1000 Hz and 1500 Hz in 64-sample blocks, for clip modes 1
            // and 2 with every stage hot. Every sample must stay under the ceiling.
            juce::AudioBuffer<float> buffer (2, (int) (4 * rate));
            fillTestSignal (buffer, 0, rate);
            processInBlocks (p, buffer, 64);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < buffer.getNumSamples(); ++n)
                    ASSERT_LE (std::abs (buffer.getSample (ch, n)), 0.9996546f + 2.0e-7f) << rate << " Hz, mode " << clipMode << ", sample " << n;
        }
}
