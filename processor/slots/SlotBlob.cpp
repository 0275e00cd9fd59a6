/*
 * Converts between the parameter tree and the slot blob. Blobs are read through the guarded binary
 * XML reader and written as the framework's binary XML, capped at maxSlotBlobBytes. fitsInSlotBlob
 * and normaliseSlotBlob sanitise before writing, so a size they accept is the size of the blob as
 * it will be stored. writeSlotBlob swaps the result in only after the size test, so a refused
 * write leaves the caller's blob unchanged.
 */
#include "slots/SlotBlob.h"

#include "text/SafeXml.h"
#include "slots/SlotTree.h"

namespace
{
// Nine digits keep the stated size below 10^9, so multiplying it by 8 stays well inside int64.
constexpr int maxSizeDigits = 9;
constexpr juce::int64 bitsPerCharacter = 6;
} // namespace

juce::ValueTree readSlotBlobTree (const juce::MemoryBlock& blob)
{
    if (const auto xml = readBinaryXml (blob.getData(), blob.getSize()))
        return juce::ValueTree::fromXml (*xml);

    return {};
}

bool writeSlotBlob (const juce::ValueTree& tree, juce::MemoryBlock& blob)
{
    const auto xml = tree.createXml();

    if (xml == nullptr)
        return false;

    juce::MemoryBlock written;
    juce::AudioProcessor::copyXmlToBinary (*xml, written);

    if (written.getSize() > maxSlotBlobBytes)
        return false;

    blob.swapWith (written);
    return true;
}

bool fitsInSlotBlob (const juce::ValueTree& tree)
{
    auto copy = tree.createCopy();
    sanitiseSlotTree (copy);
    juce::MemoryBlock written;
    return writeSlotBlob (copy, written);
}

bool normaliseSlotBlob (juce::MemoryBlock& blob)
{
    if (blob.getSize() > maxSlotBlobBytes)
        return false;

    auto tree = readSlotBlobTree (blob);

    if (! tree.isValid())
        return true;

    sanitiseSlotTree (tree);
    return writeSlotBlob (tree, blob);
}

bool decodeSlotBlobText (const juce::String& text, juce::MemoryBlock& blob)
{
    const auto trimmed = text.trim();
    const auto dot = trimmed.indexOfChar ('.');

    if (dot < 0)
        return false;

    const auto sizeText = trimmed.substring (0, dot);

    if (sizeText.length() > maxSizeDigits || ! sizeText.containsOnly ("0123456789"))
        return false;

    const auto charactersAfterDot = (juce::int64) (trimmed.length() - dot - 1);

    // Each character after the dot carries 6 bits, plus 7 bits of slack. Four characters give 24 +
    // 7 = 31, so a stated size of 3 bytes (24 bits) passes and 4 bytes (32 bits) is refused.
    if (sizeText.getLargeIntValue() * 8 > charactersAfterDot * bitsPerCharacter + 7)
        return false;

    juce::MemoryBlock decoded;

    if (! decoded.fromBase64Encoding (trimmed))
        return false;

    blob.swapWith (decoded);
    return true;
}
