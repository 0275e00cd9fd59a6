#pragma once

#include "text/SafeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Reads a preset file into a complete parameter state for the tree's
    replaceState, or an invalid tree when the file holds nothing usable.

    Hostile input is expected (files are user-editable and shared): files above
    64 KB, empty or special files, text that is neither well-formed UTF-8 nor
    UTF-16 with a byte-order mark, documents with a DTD (entity expansion) or
    with more markup than a preset could need (parser recursion) are refused
    before parsing. Of the parsed document only PARAM children whose id names a
    parameter of the tree count; their values are read as the framework reads
    them (a missing one as the default), kept as text when inside the range and
    limited to it otherwise (a text over 32 bytes is written as the number it
    reads as); a value that is not finite is refused. The bypass
    switch is never taken from a file: a preset load leaves it as it is. Every
    parameter the file does not set keeps its current value, the tree keeps its
    own type and its own children, and the document's root attributes other than "isStateA"
    become the root properties, as many as fit in 1 KB written back (the rest
    are left out). A document without any valid PARAM gives an invalid tree,
    and so does one whose settings would not fit in a slot blob (see
    fitsInSlotBlob), so that all the tree takes can be written back. Message thread or constructor; takes the tree's lock briefly. */
/** Preset files above this size are refused unread: the bound of all XML text
    from outside (a preset is under 2 KB). */
constexpr juce::int64 maxPresetFileBytes = (juce::int64) maxXmlTextBytes;

juce::ValueTree readPresetState (const juce::File& file, juce::AudioProcessorValueTreeState& parameterTree);
