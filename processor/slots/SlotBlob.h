#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The slot blob: the framework's binary XML of a sanitised copy of the
// parameter tree, and its text form inside the state chunk.

/** The tree a blob holds, or an invalid tree when the blob is empty or does
    not read (see readBinaryXml). The tree's type is not checked here. */
juce::ValueTree readSlotBlobTree (const juce::MemoryBlock& blob);

/** A slot blob is never larger than this many bytes. A real one takes some
    1.2 KB. The bound keeps every state the processor writes within what it
    reads (maxXmlTextBytes): two blobs in their text form (4/3 of their size)
    beside two preset paths of maxPresetPathBytes, each byte of which can be
    written back as six ("&quot;"). */
constexpr size_t maxSlotBlobBytes = 4096;

/** Replaces blob's content with the binary XML of tree. False, with blob left
    as it was, when the tree gives no XML or a blob over maxSlotBlobBytes
    (written back, a crafted blob's text can grow: "&#;" reads as "&;" and is
    written as "&amp;;"), so no blob is stored that a state could not carry. */
bool writeSlotBlob (const juce::ValueTree& tree, juce::MemoryBlock& blob);

/** True when the sanitised tree (see sanitiseSlotTree) fits in a slot blob:
    the test for anything that is to become the live state, which the next
    switch or state save captures into a blob. */
bool fitsInSlotBlob (const juce::ValueTree& tree);

/** Rewrites a blob restored from a state chunk in sanitised form. An empty
    blob, or one that does not read, keeps its bytes; the type plays no part.
    False when the blob cannot be carried by a state written back: its bytes,
    or its rewritten form, are over maxSlotBlobBytes. */
bool normaliseSlotBlob (juce::MemoryBlock& blob);

/** Decodes the framework's memory-block text form ("<size>.<6-bit groups>")
    into blob. Refused, leaving blob as it was, when there is no ".", when the
    size is not plain decimal digits, or when it is larger than the characters
    after the "." can carry (a damaged size would otherwise allocate without
    bound). */
bool decodeSlotBlobText (const juce::String& text, juce::MemoryBlock& blob);
