// The processor's state chunk: the QuorlitharState element with both slots,
// their meta, the active slot, the bypass and the shortcuts flag, in the
// framework's binary XML form. Host threads call both directions.

#include "QelQuorlitharAudioProcessor.h"

#include "slots/BaselineText.h"
#include "text/SafeXml.h"
#include "slots/SlotBlob.h"

namespace
{
// Length of the ignore window a state load opens; the load closes it once the mask is recomputed,
// so this only matters when a load runs longer, after which parameter callbacks start marking bits
// again before it ends.
constexpr uint32_t loadIgnoreMs = 100;
const juce::String stateTag ("QuorlitharState");
const juce::String metaTag ("PRESET_META");
const juce::String pluginVersion ("1.2.0");
// Each array is indexed by slot number, 0 for A and 1 for B, so one loop index picks the tag or
// attribute of the same slot.
const std::array<juce::String, 2> blobTags { "STATE_A", "STATE_B" };
const std::array<juce::String, 2> baselineTags { "BASELINE_A", "BASELINE_B" };
const std::array<juce::String, 2> pathAttributes { "slotAPath", "slotBPath" };
const std::array<juce::String, 2> maskAttributes { "dirtyMaskA", "dirtyMaskB" };

// The first child whose tag matches without regard to case, or null when there is none, so a chunk
// that spells a tag in another case still reads.
const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

void appendTextChild (juce::XmlElement& parent, const juce::String& tag, const juce::String& text)
{
    parent.createNewChildElement (tag)->addTextElement (text);
}

juce::String slotName (int slot) { return slot == 0 ? "A" : "B"; }

// Written back, each byte of a path can take six ("&quot;"), so a state
// carries only paths a state written back can carry too.
juce::String findPresetPathRefusal (const juce::XmlElement* meta)
{
    // With no meta element the loop never runs and nothing is refused; a missing attribute reads
    // as an empty string of 0 bytes.
    for (size_t slot = 0; meta != nullptr && slot < pathAttributes.size(); ++slot)
        if ((int) meta->getStringAttribute (pathAttributes[slot]).getNumBytesAsUTF8() > QelQuorlitharAudioProcessor::maxPresetPathBytes)
            return "slot " + slotName ((int) slot) + "'s preset path is over "
                   + juce::String (QelQuorlitharAudioProcessor::maxPresetPathBytes) + " bytes of UTF-8";

    return {};
}

// Decoded and normalised outside any lock. A slot whose text is missing or
// does not decode keeps its blob (no value); one whose blob, or its rewritten
// form, is over the bound refuses the state.
juce::String decodeSlotBlobs (const juce::XmlElement& state, std::array<std::optional<juce::MemoryBlock>, 2>& blobs)
{
    for (size_t slot = 0; slot < blobTags.size(); ++slot)
    {
        juce::MemoryBlock restored;
        const auto* child = findChildIgnoringCase (state, blobTags[slot]);

        // A missing child or text that does not decode leaves this slot's optional empty, and the
        // restore keeps the blob the slot already holds.
        if (child == nullptr || ! decodeSlotBlobText (child->getAllSubText(), restored))
            continue;

        // Runs before the slot lock is taken and before any state changes, so refusing here leaves
        // both slots untouched.
        if (! normaliseSlotBlob (restored))
            return "slot " + slotName ((int) slot) + "'s settings are over the " + juce::String ((int) maxSlotBlobBytes)
                   + " bytes a slot holds, as written back";

        blobs[slot] = std::move (restored);
    }

    return {};
}
} // namespace

//==============================================================================
void QelQuorlitharAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Held for the whole write so that blobs, paths, masks and baselines all come from one moment
    // and no slot operation interleaves.
    const juce::ScopedLock operation (slotStateLock);
    juce::XmlElement state (stateTag);
    state.setAttribute ("isStateA", isStateA.load() ? 1 : 0);
    state.setAttribute ("uiShortcutsEnabled", uiShortcutsEnabled ? 1 : 0);
    // Bypass goes out as 0 or 1 from its last finite plain value, on when above 0.5.
    state.setAttribute ("globalBypassOn", lastFiniteValues().plainValue (*parameters.getParameter (ParamIds::bypassOn)) > 0.5f ? 1 : 0);
    appendSlotBlobs (state);
    appendSlotMeta (state);
    state.setAttribute ("pluginVersion", pluginVersion);
    copyXmlToBinary (state, destData);
}

void QelQuorlitharAudioProcessor::appendSlotBlobs (juce::XmlElement& state)
{
    // The stored blob of the active slot may be older than the live parameters, so it is refreshed
    // first; this runs before the spin lock because the capture takes the parameter tree's lock. A
    // failed capture writes the older stored blob.
    captureLiveStateIntoSlot (activeSlot());

    std::array<juce::String, 2> texts;
    {
        // Only the base64 encoding happens under the spin lock; building the XML children follows
        // outside it.
        const juce::SpinLock::ScopedLockType lock (slotLock);

        for (size_t slot = 0; slot < texts.size(); ++slot)
            texts[slot] = slotBlobs[slot].toBase64Encoding();
    }

    for (size_t slot = 0; slot < texts.size(); ++slot)
        appendTextChild (state, blobTags[slot], texts[slot]);
}

void QelQuorlitharAudioProcessor::appendSlotMeta (juce::XmlElement& state) const
{
    auto* meta = state.createNewChildElement (metaTag);

    for (size_t slot = 0; slot < 2; ++slot)
        meta->setAttribute (pathAttributes[slot], slotPresetPaths[slot]);

    for (size_t slot = 0; slot < 2; ++slot)
        meta->setAttribute (maskAttributes[slot], (int) slotDirtyMasks[slot].load());

    for (size_t slot = 0; slot < 2; ++slot)
        appendTextChild (*meta, baselineTags[slot], formatBaseline (copySlotBaseline ((int) slot)));
}

//==============================================================================
void QelQuorlitharAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A negative size counts as 0 bytes; the refusal text is dropped here.
    loadStateChunk (data, (size_t) juce::jmax (0, sizeInBytes));
}

// Everything that can refuse the state is checked before anything changes.
juce::String QelQuorlitharAudioProcessor::loadStateChunk (const void* data, size_t sizeInBytes)
{
    const auto state = readBinaryXml (data, sizeInBytes);

    if (state == nullptr || ! state->getTagName().equalsIgnoreCase (stateTag))
        return "not a state of this plug-in (unreadable, its text over " + juce::String (maxXmlTextBytes / 1024)
               + " KB, or another root element)";

    const auto* meta = findChildIgnoringCase (*state, metaTag);

    if (const auto refusal = findPresetPathRefusal (meta); refusal.isNotEmpty())
        return refusal;

    std::array<std::optional<juce::MemoryBlock>, 2> blobs;

    if (const auto refusal = decodeSlotBlobs (*state, blobs); refusal.isNotEmpty())
        return refusal;

    const juce::ScopedLock operation (slotStateLock);
    // A chunk without the attribute makes slot A active.
    const bool stateA = state->getBoolAttribute ("isStateA", true);
    const auto slot = stateA ? 0 : 1;

    // The slot about to become active is tested with its incoming blob, or with its stored one
    // when the chunk brings none for it.
    if (appliesTooLarge (blobs[(size_t) slot].has_value() ? *blobs[(size_t) slot] : copyStoredBlob (slot)))
        return "slot " + slotName (slot) + "'s settings, with the parameters it leaves out, are over the "
               + juce::String ((int) maxSlotBlobBytes) + " bytes a slot holds";

    // Opened before the slot meta is replaced rather than just before the
    // apply: a callback in between would mark bits against half-restored
    // baselines, or in the mask of the slot that is about to become inactive.
    openIgnoreWindow (loadIgnoreMs);
    // Missing attributes give shortcuts on and bypass off.
    uiShortcutsEnabled = state->getBoolAttribute ("uiShortcutsEnabled", true);
    const bool bypassOn = state->getBoolAttribute ("globalBypassOn", false);

    // Blobs and meta go in before isStateA flips, so the apply below reads the stored blob of the
    // slot that is now active.
    restoreSlotBlobs (blobs);
    restoreSlotMeta (meta);
    isStateA = stateA;

    // The result is not checked: an empty or unreadable blob leaves the parameters as they are.
    applySlotBlob (copyStoredBlob (slot));
    // After the apply, because the merged tree keeps the live bypass; this then moves it to the
    // chunk's value as a gesture the host sees.
    setBypassAsHostGesture (bypassOn);
    // A baseline is captured only when the meta gave this slot none that parsed; the recompute
    // then replaces the parsed mask of the active slot, while the inactive slot keeps its parsed
    // mask.
    ensureSlotBaseline (slot);
    updateDirtyMask (slot);
    closeIgnoreWindow();
    return {};
}

void QelQuorlitharAudioProcessor::restoreSlotBlobs (std::array<std::optional<juce::MemoryBlock>, 2>& blobs)
{
    for (size_t slot = 0; slot < blobs.size(); ++slot)
        if (blobs[slot].has_value())
            replaceStoredBlob ((int) slot, std::move (*blobs[slot]));
}

void QelQuorlitharAudioProcessor::restoreSlotMeta (const juce::XmlElement* meta)
{
    if (meta == nullptr)
    {
        // Without meta both slots take the default path, lose their baselines and get clean masks.
        const auto fallback = getDefaultPresetPath();

        for (int slot = 0; slot < 2; ++slot)
        {
            slotPresetPaths[(size_t) slot] = fallback;
            slotBaselineValid[(size_t) slot] = false;
            storeSlotMask (slot, 0);
        }

        return;
    }

    for (size_t slot = 0; slot < 2; ++slot)
        slotPresetPaths[slot] = meta->hasAttribute (pathAttributes[slot]) ? meta->getStringAttribute (pathAttributes[slot])
                                                                          : getDefaultPresetPath();

    for (int slot = 0; slot < 2; ++slot)
        storeSlotMask (slot, parseDirtyMask (meta->getStringAttribute (maskAttributes[(size_t) slot])));

    std::array<bool, 2> valid { false, false };

    for (size_t slot = 0; slot < 2; ++slot)
    {
        // Starts from the current baseline, so text that does not parse leaves its numbers in
        // place while the slot is marked invalid.
        auto values = copySlotBaseline ((int) slot);
        const auto* child = findChildIgnoringCase (*meta, baselineTags[slot]);
        valid[slot] = child != nullptr && parseBaseline (child->getAllSubText(), values);

        if (valid[slot])
            for (size_t i = 0; i < values.size(); ++i)
                slotBaselines[slot][i] = values[i];
    }

    // The valid flags are written only after both baselines are, so neither slot reads as valid
    // before its numbers are stored.
    for (size_t slot = 0; slot < 2; ++slot)
        slotBaselineValid[slot] = valid[slot];
}

void QelQuorlitharAudioProcessor::setBypassAsHostGesture (bool on)
{
    // An id the tree lacks leaves the bypass untouched.
    if (auto* bypass = parameters.getParameter (ParamIds::bypassOn))
    {
        bypass->beginChangeGesture();
        bypass->setValueNotifyingHost (on ? 1.0f : 0.0f);
        bypass->endChangeGesture();
    }
}
