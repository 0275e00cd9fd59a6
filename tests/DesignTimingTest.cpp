// When the filter designs take effect: the first block after a prepare already
// uses the designs the parameters call for, and offline renders do not depend
// on how fast the builder thread answers.

#include "FactoryPresets.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Probe = QelProcessorProbe;
constexpr double rate = 48000.0;

void fillSine (juce::AudioBuffer<float>& buffer, double hz, float amplitude, double sampleRate)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
            buffer.setSample (ch, n, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * n / sampleRate));
}

/** The largest |x[n+1] - 2 x[n] + x[n-1]| over a stretch of every channel. */
float largestSecondDifference (const juce::AudioBuffer<float>& b, int start, int length)
{
    float largest = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int n = start + 1; n < start + length - 1; ++n)
            largest = std::max (largest, std::abs (b.getSample (ch, n + 1) - 2.0f * b.getSample (ch, n) + b.getSample (ch, n - 1)));
    return largest;
}

/** Processes in host blocks; the builder (stopped by the caller) answers only
    from the second block on, as a busy builder thread does. */
void processWithLateBuilder (QelQuorlitharAudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        if (start > 0)
            Probe::builderPass (p);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        std::min (blockSize, buffer.getNumSamples() - start));
        p.processBlock (block, midi);
    }
}

/** An offline render of a factory preset with the drift's seed fixed and the
    filter settings and amounts automated early on, so the builder gets a run
    of posts to answer. */
juce::AudioBuffer<float> offlineRender (const juce::String& preset, bool builderRuns)
{
    QelQuorlitharAudioProcessor p;
    applyFactoryPreset (p, preset);
    p.setNonRealtime (true);
    if (! builderRuns)
        Probe::stopBuilder (p);
    p.prepareToPlay (rate, 256);
    Probe::engine (p).random.setSeed (7);

    juce::AudioBuffer<float> buffer (2, (int) (0.4 * rate));
    fillTestSignal (buffer, 0, rate);
    juce::MidiBuffer midi;
    for (int start = 0, block = 0; start < buffer.getNumSamples(); start += 256, ++block)
    {
        if (block == 8)
            for (const auto& [id, value] : { std::pair { "lowCutFreq", 150.0f }, { "highCutFreq", 7000.0f }, { "tapeMix", 80.0f },
                                             { "tubeMix", 60.0f }, { "sslMix", 30.0f }, { "neveMix", 45.0f } })
                setPlain (p, id, value);
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2, start, std::min (256, buffer.getNumSamples() - start));
        p.processBlock (piece, midi);
    }
    return buffer;
}

bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST (DesignTiming, NoFactoryPresetClicksAtTheStart)
{
    // The tone fades in over 5 ms; the first 10 ms, where the compressors
    // catch it, are left out. The first design change used to come at the end
    // of the first block.
    const int length = (int) rate;
    const int onset = 480;
    const int window = 8192;
    juce::AudioBuffer<float> input (2, length);
    fillSine (input, 1000.0, 0.25118864f, rate); // -12 dBFS
    input.applyGainRamp (0, 240, 0.0f, 1.0f);
    const float inputOwn = largestSecondDifference (input, onset, window);

    for (const auto& preset : PresetManager::factoryPresetFileNames())
    {
        QelQuorlitharAudioProcessor p;
        applyFactoryPreset (p, preset);
        Probe::stopBuilder (p);
        p.prepareToPlay (rate, 512);
        juce::AudioBuffer<float> out;
        out.makeCopyOf (input);
        processWithLateBuilder (p, out, 512);

        // Presets that lift the highs legitimately steepen the sine; their own
        // settled output sets the bar then.
        const float settled = largestSecondDifference (out, length - window, window);
        EXPECT_LE (largestSecondDifference (out, onset, window), 3.0f * std::max (inputOwn, settled)) << preset;
    }
}

TEST (DesignTiming, RePrepareKeepsTheLowCut)
{
    QelQuorlitharAudioProcessor p;
    setPlain (p, "lowCutFreq", 2000.0f);
    Probe::stopBuilder (p);
    for (const auto& [sampleRate, blockSize] : { std::pair { rate, 512 }, { rate, 512 }, { 44100.0, 256 } })
    {
        p.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> first (2, blockSize);
        fillSine (first, 100.0, 1.0f, sampleRate);
        juce::MidiBuffer midi;
        p.processBlock (first, midi);
        // Only the cut's start-up transient comes through, not the sine itself.
        EXPECT_LT (first.getMagnitude (0, blockSize), 0.05f) << sampleRate << " Hz";
    }
}

TEST (DesignTiming, OfflineRendersRepeatWhateverTheBuilderSpeed)
{
    // The stopped builder stands for one slowed without limit; a render equal to
    // it is equal to every other render as well.
    for (const auto& preset : PresetManager::factoryPresetFileNames())
        EXPECT_TRUE (sameBits (offlineRender (preset, true), offlineRender (preset, false))) << preset;
}

TEST (DesignTiming, RealTimeNeverDesignsOnTheAudioThread)
{
    // The designs' values, not their addresses: a design can be rewritten in
    // place, keeping its address.
    auto designValues = [] (const QelQuorlitharAudioProcessor& p)
    {
        std::vector<float> values;
        for (auto* filters : const_cast<FilterBank&> (Probe::filters (p)).bundleTargets())
            for (const auto& filter : *filters)
                values.insert (values.end(), filter.coefficients->coefficients.begin(), filter.coefficients->coefficients.end());
        return values;
    };

    QelQuorlitharAudioProcessor p;
    Probe::stopBuilder (p);
    p.prepareToPlay (rate, 256);
    juce::AudioBuffer<float> buffer (2, 256 * 30);
    fillTestSignal (buffer, 0, rate);
    juce::AudioBuffer<float> first (buffer.getArrayOfWritePointers(), 2, 0, 256);
    juce::MidiBuffer midi;
    p.processBlock (first, midi);
    const auto designsAtStart = designValues (p);

    setPlain (p, "lowCutFreq", 500.0f); // a change while audio runs
    processInBlocks (p, buffer, 256);
    EXPECT_EQ (designValues (p), designsAtStart) << "real time waits for the builder";

    p.setNonRealtime (true);
    processInBlocks (p, buffer, 256);
    EXPECT_NE (designValues (p), designsAtStart) << "offline designs on the audio thread";
}

// A host restores a session by preparing the plug-in and then setting its
// state. The first block then plays the new settings with their designs, as if
// they had been set before the prepare: no glide, no block with old designs,
// and in real time without waiting for the builder (stopped here).
TEST (DesignTiming, SettingsSetAfterPrepareArePlayedFromTheFirstSample)
{
    using Settings = std::vector<std::pair<const char*, float>>;
    const Settings cases[] = {
        { { "highCutFreq", 500.0f } },
        { { "lowCutFreq", 400.0f }, { "outputHpf", 150.0f }, { "outputLpf", 2000.0f }, { "inputGain", 9.0f } },
        { { "tapeMix", 60.0f }, { "cleanMode", 2.0f }, { "neveMix", 40.0f }, { "autoGainOn", 1.0f }, { "clipMode", 2.0f },
          { "tubeMix", 30.0f }, { "globalMix", 70.0f } },
    };
    auto render = [] (const Settings& settings, bool afterPrepare, bool& firstBlockPosted)
    {
        QelQuorlitharAudioProcessor p;
        Probe::stopBuilder (p);
        for (int pass = 0; pass < 2; ++pass)
        {
            if ((pass == 1) == afterPrepare)
                for (const auto& [id, value] : settings)
                    setPlain (p, id, value);
            if (pass == 0)
                p.prepareToPlay (rate, 256);
        }
        Probe::engine (p).random.setSeed (7);
        Probe::builderPass (p); // answers what prepareToPlay posted

        juce::AudioBuffer<float> buffer (2, 256 * 40);
        fillTestSignal (buffer, 0, rate);
        juce::AudioBuffer<float> first (buffer.getArrayOfWritePointers(), 2, 0, 256);
        juce::MidiBuffer midi;
        p.processBlock (first, midi);
        firstBlockPosted = Probe::builderPass (p);
        juce::AudioBuffer<float> rest (buffer.getArrayOfWritePointers(), 2, 256, buffer.getNumSamples() - 256);
        processInBlocks (p, rest, 256);
        return buffer;
    };

    for (const auto& settings : cases)
    {
        SCOPED_TRACE (settings.front().first);
        bool postedBefore = false, postedAfter = false;
        EXPECT_TRUE (sameBits (render (settings, false, postedBefore), render (settings, true, postedAfter)));
        EXPECT_FALSE (postedBefore) << "the first block found the designs prepareToPlay made";
        EXPECT_TRUE (postedAfter) << "the first block told the builder of the new settings";
    }
}
