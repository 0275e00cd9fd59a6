#pragma once

#include "HostedEffect.h"
#include "QelQuorlitharAudioProcessor.h"

/** The processor driven directly, as the tests and the editor pictures use it. */
class ProcessorEffect final : public HostedEffect
{
public:
    juce::String start (double sampleRate, int channels) override;
    juce::String restoreState (const juce::MemoryBlock& state) override;
    juce::String loadPreset (const juce::String& path) override;
    juce::String setParameter (const juce::String& id, double plain) override;
    juce::String render (juce::AudioBuffer<float>& audio, int blockSize) override;
    std::optional<juce::MemoryBlock> saveState() override;
    int showEditor (const EditorRequest& request, int blockSize) override;

    /** The parameter's value from 0 to 1 for a plain value, when the id is
        known and the value lies inside its range (a whole number for choices
        and switches); else nothing, with the reason in error. */
    std::optional<float> normalisedValue (const juce::String& id, double plain, juce::String& error);

private:
    QelQuorlitharAudioProcessor processor;
    double rate = 48000.0;
};
