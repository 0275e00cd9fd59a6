#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The three-way choice of a parameter (cleanMode, clipMode) as 0..2; 0 when
    the tree lacks the id. Message thread. */
int getChoiceIndex (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);

/** Moves the choice on by one (2 wraps to 0) inside one host gesture and
    returns the new index; a missing parameter changes nothing. */
int cycleChoiceParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);

/** A switch parameter's state: its normalised value above 0.5; false when missing. */
bool isSwitchOn (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);
