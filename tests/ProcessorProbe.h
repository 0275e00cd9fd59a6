#pragma once

// White-box access to the processor's coefficient pipeline and engine for the
// tests, plus small helpers shared by the audio tests.

#include "QelQuorlitharAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

struct QelProcessorProbe
{
    using Processor = QelQuorlitharAudioProcessor;

    static void detect (Processor& p, const Processor::CoeffParams& values) { p.detectCoefficientChange (values, {}); }
    static Processor::CoeffParams lastPosted (const Processor& p) { return p.lastPostedCoeffs; }
    static Processor::CoeffParams inputs (const Processor& p) { return p.blockCoefficientInputs(); }
    static void build (Processor& p) { p.buildCoefficientBundle(); }
    static void adopt (Processor& p) { p.adoptCoefficientBundle(); }
    static std::shared_ptr<Processor::CoeffBundle> pending (const Processor& p) { return std::atomic_load (&p.pendingBundle); }
    static std::shared_ptr<Processor::CoeffBundle> installed (const Processor& p) { return p.installedBundle; }
    static bool handBackBoxIsEmpty (const Processor& p) { return p.retiredBundles.isEmpty(); }
    /** How often the builder thread has returned from its wait. */
    static uint32_t builderWakes (const Processor& p) { return p.builderWakes.load(); }
    /** What the builder thread does first on every wake. */
    static bool releaseHandedBack (Processor& p) { return p.retiredBundles.release(); }
    static void stopBuilder (Processor& p)
    {
        p.builderThread->signalThreadShouldExit();
        p.coeffEvent.signal();
        p.builderThread->stopThread (1500);
    }
    /** One pass of the builder loop without waiting, as the thread makes it. */
    static bool builderPass (Processor& p)
    {
        releaseHandedBack (p);
        if (! p.rebuildRequested.exchange (false))
            return false;
        p.buildCoefficientBundle();
        return true;
    }
    /** A builder pass that keeps its design instead of handing it over: the
        newest post's bundle, or null when nothing was posted since the last
        pass. handOver publishes it later, as a builder that answers late. */
    static std::shared_ptr<Processor::CoeffBundle> buildAndHold (Processor& p)
    {
        releaseHandedBack (p);
        return p.rebuildRequested.exchange (false) ? p.designNewestPost() : nullptr;
    }
    static void handOver (Processor& p, std::shared_ptr<Processor::CoeffBundle> bundle)
    {
        std::atomic_store (&p.pendingBundle, std::move (bundle));
    }
    static const FilterBank& filters (const Processor& p) { return p.engine.filters; }
    static AudioEngineState& engine (Processor& p) { return p.engine; }
    /** What the block driver does after a sub-block left a state non-finite. */
    static void resetChain (Processor& p) { p.resetChainState(); }
    /** The plain values the engine played in its last sub-block. */
    static const RawParameterValues& playing (const Processor& p) { return p.lastFiniteRaw; }
};

/** Stops the builder thread and builds what prepareToPlay asked for right
    now, so the first sub-block adopts it whatever the thread timing. For
    renders that must repeat exactly; later posts are then not built. */
inline void buildCoefficientsNow (QelQuorlitharAudioProcessor& p)
{
    QelProcessorProbe::stopBuilder (p);
    QelProcessorProbe::builderPass (p);
}

/** Processes a whole buffer in host blocks with the builder thread stopped and
    a builder pass before every buildEvery-th block (counting from the first),
    the same result on every run. With buildEvery 1 every post is built in time
    for the next block; with more the filters keep a design for several blocks,
    as behind a busy builder thread. */
inline void processWithBuilderEvery (QelQuorlitharAudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize,
                                     int buildEvery, int firstBlock = 0)
{
    QelProcessorProbe::stopBuilder (p);
    juce::MidiBuffer midi;
    for (int start = 0, index = firstBlock; start < buffer.getNumSamples(); start += blockSize, ++index)
    {
        if (index % buildEvery == 0)
            QelProcessorProbe::builderPass (p);
        const int n = std::min (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        p.processBlock (block, midi);
    }
}

inline void processWithPromptBuilder (QelQuorlitharAudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize)
{
    processWithBuilderEvery (p, buffer, blockSize, 1);
}

/** Sets a parameter by its plain value, as a host would. */
inline void setPlain (QelQuorlitharAudioProcessor& p, const char* id, float plainValue)
{
    auto* param = p.getParameterTree().getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

/** A deterministic test signal: two sines and a little noise-like wobble. */
inline void fillTestSignal (juce::AudioBuffer<float>& buffer, int startSample, double sampleRate, float gain = 0.5f)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            const double t = (double) (startSample + n) / sampleRate;
            const double x = std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t + ch)
                             + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 3300.0 * t)
                             + 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 9100.0 * t * (1.0 + 0.01 * ch));
            buffer.setSample (ch, n, (float) (gain * x / 1.6));
        }
}

/** Processes a whole buffer in host blocks of the given size. */
inline void processInBlocks (QelQuorlitharAudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int n = std::min (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        p.processBlock (block, midi);
    }
}

/** Sets the processor to a mono or stereo layout. */
inline void useChannels (QelQuorlitharAudioProcessor& p, int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    p.setBusesLayout (layout);
}
