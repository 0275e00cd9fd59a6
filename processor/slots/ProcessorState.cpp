// The processor's state chunk: the QuorlitharState element with both slots,
// their meta, the active slot, the bypass and the shortcuts flag, in the
// framework's binary XML form. Host threads call both directions.

#include "QelQuorlitharAudioProcessor.h"

#include "slots/BaselineText.h"
#include "text/SafeXml.h"
#include "slots/SlotBlob.h"

namespace
{
constexpr uint32_t loadIgnoreMs = 100;
const juce::String stateTag ("QuorlitharState");
const juce::String metaTag ("PRESET_META");
const juce::String pluginVersion ("1.2.0");
const std::array<juce::String, 2> blobTags { "STATE_A", "STATE_B" };
const std::array<juce::String, 2> baselineTags { "BASELINE_A", "BASELINE_B" };
const std::array<juce::String, 2> pathAttributes { "slotAPath", "slotBPath" };
const std::array<juce::String, 2> maskAttributes { "dirtyMaskA", "dirtyMaskB" };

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
} // namespace

//==============================================================================
void QelQuorlitharAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock operation (slotStateLock);
    juce::XmlElement state (stateTag);
    state.setAttribute ("isStateA", isStateA.load() ? 1 : 0);
    state.setAttribute ("uiShortcutsEnabled", uiShortcutsEnabled ? 1 : 0);
    state.setAttribute ("globalBypassOn", lastFiniteValues().plainValue (*parameters.getParameter (ParamIds::bypassOn)) > 0.5f ? 1 : 0);
    appendSlotBlobs (state);
    appendSlotMeta (state);
    state.setAttribute ("pluginVersion", pluginVersion);
    copyXmlToBinary (state, destData);
}

void QelQuorlitharAudioProcessor::appendSlotBlobs (juce::XmlElement& state)
{
    captureLiveStateIntoSlot (activeSlot());

    std::array<juce::String, 2> texts;
    {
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
    const auto state = readBinaryXml (data, (size_t) juce::jmax (0, sizeInBytes));

    if (state == nullptr || ! state->getTagName().equalsIgnoreCase (stateTag))
        return;

    const juce::ScopedLock operation (slotStateLock);

    // Opened before the slot meta is replaced rather than just before the
    // apply: a callback in between would mark bits against half-restored
    // baselines, or in the mask of the slot that is about to become inactive.
    openIgnoreWindow (loadIgnoreMs);
    uiShortcutsEnabled = state->getBoolAttribute ("uiShortcutsEnabled", true);
    const bool bypassOn = state->getBoolAttribute ("globalBypassOn", false);

    restoreSlotBlobs (*state);
    restoreSlotMeta (findChildIgnoringCase (*state, metaTag));
    isStateA = state->getBoolAttribute ("isStateA", true);

    const auto slot = activeSlot();
    applySlotBlob (copyStoredBlob (slot));
    setBypassAsHostGesture (bypassOn);
    ensureSlotBaseline (slot);
    updateDirtyMask (slot);
    closeIgnoreWindow();
}

void QelQuorlitharAudioProcessor::restoreSlotBlobs (const juce::XmlElement& state)
{
    // Decoded and normalised outside the lock: slotLock covers the swap only.
    for (size_t slot = 0; slot < blobTags.size(); ++slot)
    {
        juce::MemoryBlock restored;
        const auto* child = findChildIgnoringCase (state, blobTags[slot]);

        if (child != nullptr && decodeSlotBlobText (child->getAllSubText(), restored))
        {
            normaliseSlotBlob (restored);
            replaceStoredBlob ((int) slot, std::move (restored));
        }
    }
}

void QelQuorlitharAudioProcessor::restoreSlotMeta (const juce::XmlElement* meta)
{
    if (meta == nullptr)
    {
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
        auto values = copySlotBaseline ((int) slot);
        const auto* child = findChildIgnoringCase (*meta, baselineTags[slot]);
        valid[slot] = child != nullptr && parseBaseline (child->getAllSubText(), values);

        if (valid[slot])
            for (size_t i = 0; i < values.size(); ++i)
                slotBaselines[slot][i] = values[i];
    }

    for (size_t slot = 0; slot < 2; ++slot)
        slotBaselineValid[slot] = valid[slot];
}

void QelQuorlitharAudioProcessor::setBypassAsHostGesture (bool on)
{
    if (auto* bypass = parameters.getParameter (ParamIds::bypassOn))
    {
        bypass->beginChangeGesture();
        bypass->setValueNotifyingHost (on ? 1.0f : 0.0f);
        bypass->endChangeGesture();
    }
}
