#pragma once

#include "slots/RelaxedFloat.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <unordered_map>

/** The last finite plain value of each parameter of a tree, recorded from the
    tree's change callbacks on whatever thread makes a change.

    A host may set a parameter to NaN: the framework's adaptor passes its value
    straight on, and the parameter and the tree then hold "nan", which would
    read back as 0. Whatever saves settings (the state chunk, slot blobs and
    baselines, preset files) takes the value recorded here instead, which is
    the one the engine keeps playing.

    Any thread: the map is fixed at construction and each entry is a relaxed
    atomic float. Listens to the tree from construction to destruction, so it
    must not outlive it. */
class LastFiniteValues final : private juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit LastFiniteValues (juce::AudioProcessorValueTreeState& parameterTree);
    ~LastFiniteValues() override;

    /** The parameter's plain value when it is finite, else the last finite one. */
    float plainValue (const juce::RangedAudioParameter& parameter) const;

    /** The same as a normalised value. */
    float normalisedValue (const juce::RangedAudioParameter& parameter) const;

    /** Gives every PARAM child of a copy of the tree whose value is not a
        finite number the last finite value of its parameter. */
    void replaceNonFiniteValues (juce::ValueTree& state) const;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    float recorded (const juce::String& parameterID, float fallback) const;

    juce::AudioProcessorValueTreeState& tree;
    std::unordered_map<juce::String, RelaxedFloat> lastFinite;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LastFiniteValues)
};
