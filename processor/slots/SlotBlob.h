#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The slot blob: the framework's binary XML of a sanitised copy of the
// parameter tree, and its text form inside the state chunk.

/** The tree a blob holds, or an invalid tree when the blob is empty or does
    not read (see readBinaryXml). The tree's type is not checked here. */
juce::ValueTree readSlotBlobTree (const juce::MemoryBlock& blob);

/** Replaces blob's content with the binary XML of tree. False, with blob
    emptied, when the tree gives no XML or more text than a reader accepts
    (written back, a crafted blob's text can grow: "&#;" reads as "&;" and is
    written as "&amp;;"), so no blob is stored that every read would refuse. */
bool writeSlotBlob (const juce::ValueTree& tree, juce::MemoryBlock& blob);

/** Rewrites a blob restored from a state chunk in sanitised form. An empty
    blob, or one that does not read, keeps its bytes; the type plays no part. */
void normaliseSlotBlob (juce::MemoryBlock& blob);

/** Decodes the framework's memory-block text form ("<size>.<6-bit groups>")
    into blob. Refused, leaving blob as it was, when there is no ".", when the
    size is not plain decimal digits, or when it is larger than the characters
    after the "." can carry (a damaged size would otherwise allocate without
    bound). */
bool decodeSlotBlobText (const juce::String& text, juce::MemoryBlock& blob);
