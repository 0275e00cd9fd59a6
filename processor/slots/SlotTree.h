#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Edits of a copy of the parameter tree (root of the tree's type, one PARAM
// child with "id" and "value" per parameter) on its way into or out of a slot
// blob. None of them touches the live tree; none takes a lock.

/** Removes the root properties "isStateA" and "presetName" and every bypassOn
    PARAM child: a slot never carries the bypass, which is global. */
void sanitiseSlotTree (juce::ValueTree& tree);

/** Removes every direct PARAM child of tree whose id is id. */
void removeParamChildren (juce::ValueTree& tree, const juce::String& id);

/** Replaces to's PARAM children for id by a deep copy of from's first one,
    appended last. False, and to left without such a child, when from has none. */
bool copyParamChild (const juce::ValueTree& from, juce::ValueTree& to, const juce::String& id);

/** Sets the value of every PARAM child, at any depth, whose id names a parameter
    of parameterTree to that parameter's default in plain units. */
void resetParamChildrenToDefaults (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameterTree);

/** Gives tree, for each PARAM child of live, live's child wherever tree has
    none for that id or its value is not a finite number. Applying the result
    then keeps the current value of every parameter the tree does not set
    readably (the bypass among them, as a sanitised tree never holds it), and
    the live tree stays complete for later captures. */
void takeMissingParamsFrom (const juce::ValueTree& live, juce::ValueTree& tree);
