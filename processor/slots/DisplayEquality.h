#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The display-equal rule behind the dirty masks: two values of a parameter
// are equal when they show the same text. Pure functions, any thread;
// quantiseToDisplay and valuesEqualAsDisplayed work on the number the text
// names without making the text, so they never allocate and may run on the
// audio thread, where a host may deliver automation.

/** The text a tracked parameter shows for a plain value: the nearest integer
    (halves to even) for the switches, the choices, the four filter frequencies
    and globalMix, two decimals for everything else, with "-0.00" shown as "0.00". */
juce::String formatParameterValue (const juce::String& parameterId, float plainValue);

/** The normalised value (clamped into 0..1; not finite counts as 0) moved onto
    the value its display text names, converted back through the range's own
    mapping. Unchanged for an id the tree does not have. */
float quantiseToDisplay (const juce::AudioProcessorValueTreeState& parameterTree, const juce::String& parameterId, float normalised);

/** True when the two normalised values show the same text; for an id the tree
    does not have, when they are within 0.000001 of each other. */
bool valuesEqualAsDisplayed (const juce::AudioProcessorValueTreeState& parameterTree, const juce::String& parameterId, float a, float b);
