// Digital silence in gives silence out from the first sample, whatever the
// settings: at the start after a prepare, after a host restored its session
// into a prepared instance, and after the chain was started afresh.

#include "FactoryPresets.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

namespace
{
constexpr float silenceBound = 1.0e-6f; // -120 dBFS

/** The largest |output| of a second of silence in, in host blocks; the chain
    is started afresh halfway when resetHalfway. */
float loudestOfASilentSecond (QelQuorlitharAudioProcessor& p, double rate, int blockSize, bool resetHalfway)
{
    juce::AudioBuffer<float> audio (2, (int) rate);
    audio.clear();
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        if (resetHalfway && start <= audio.getNumSamples() / 2 && start + blockSize > audio.getNumSamples() / 2)
            QelProcessorProbe::resetChain (p);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, std::min (blockSize, audio.getNumSamples() - start));
        p.processBlock (block, midi);
    }
    return audio.getMagnitude (0, audio.getNumSamples());
}

juce::MemoryBlock presetState (const juce::String& preset)
{
    QelQuorlitharAudioProcessor maker;
    applyFactoryPreset (maker, preset);
    juce::MemoryBlock state;
    maker.getStateInformation (state);
    return state;
}
} // namespace

TEST (SilentStart, EveryFactoryPresetKeepsSilenceSilentFromTheFirstSample)
{
    for (const auto& preset : PresetManager::factoryPresetFileNames())
        for (double rate : { 44100.0, 48000.0, 96000.0 })
        {
            SCOPED_TRACE (preset + " at " + juce::String (rate) + " Hz");
            {
                QelQuorlitharAudioProcessor p;
                applyFactoryPreset (p, preset);
                p.prepareToPlay (rate, 512);
                EXPECT_LE (loudestOfASilentSecond (p, rate, 512, true), silenceBound) << "set before the prepare";
            }
            {
                // A session restored into an instance prepared with the defaults.
                QelQuorlitharAudioProcessor p;
                p.prepareToPlay (rate, 256);
                const auto state = presetState (preset);
                p.setStateInformation (state.getData(), (int) state.getSize());
                EXPECT_LE (loudestOfASilentSecond (p, rate, 256, false), silenceBound) << "restored after the prepare";
            }
        }
}
