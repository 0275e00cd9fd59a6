// The A/B slot operations: switches, blob get and store, copy, reset, slot
// meta and the preset paths. Message thread, except where the state chunk
// (host threads) reuses the capture and apply.

#include "QelQuorlitharAudioProcessor.h"

#include "slots/DisplayEquality.h"
#include "slots/SlotBlob.h"
#include "slots/SlotTree.h"

namespace
{
constexpr uint32_t switchIgnoreMs = 80;
const juce::String factoryDefaultPath ("Factory/Default");

int clampSlot (int slot) noexcept { return juce::jlimit (0, 1, slot); }
} // namespace

//==============================================================================
int QelQuorlitharAudioProcessor::activeSlot() const noexcept
{
    return isStateA.load() ? 0 : 1;
}

void QelQuorlitharAudioProcessor::switchToSlotA() { switchToSlot (0); }
void QelQuorlitharAudioProcessor::switchToSlotB() { switchToSlot (1); }

void QelQuorlitharAudioProcessor::switchToSlot (int slot)
{
    const juce::ScopedLock operation (slotStateLock);

    if (activeSlot() == slot)
        return;

    openIgnoreWindow (switchIgnoreMs);
    captureLiveStateIntoSlot (1 - slot);
    isStateA = slot == 0;

    // An empty or unreadable blob leaves the parameters as they are, so the
    // incoming slot starts as a copy of the outgoing one.
    applySlotBlob (copyStoredBlob (slot));
    ensureSlotBaseline (slot);
    updateDirtyMask (slot);
    closeIgnoreWindow();
}

//==============================================================================
// Takes the parameter tree's lock (to flush values not yet written into the
// tree, so that a capture right after automation keeps it), so it must never
// run while slotLock is held. A value that is not finite is captured as the
// last finite value of its parameter.
// False, with blob left as it was, when the live tree does not fit in a blob:
// nothing becomes the live state without that test, so this is a safeguard.
bool QelQuorlitharAudioProcessor::captureStateToSlot (juce::MemoryBlock& blob)
{
    auto tree = parameters.copyState();
    lastFiniteValues().replaceNonFiniteValues (tree);
    sanitiseSlotTree (tree);
    return writeSlotBlob (tree, blob);
}

// A capture that fails leaves the slot with what it had, never empty.
void QelQuorlitharAudioProcessor::captureLiveStateIntoSlot (int slot)
{
    juce::MemoryBlock captured;

    if (captureStateToSlot (captured))
        replaceStoredBlob (slot, std::move (captured));
}

// Every write of a stored blob comes through here, so the first preparation
// can tell a slot that nothing has written since construction. The old bytes
// go with the argument, after the lock is released.
void QelQuorlitharAudioProcessor::replaceStoredBlob (int slot, juce::MemoryBlock blob)
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    slotBlobs[(size_t) slot].swapWith (blob);
    slotBlobWritten[(size_t) slot] = true;
}

// The first preparation seeds the inactive slot, so switching to it later gives
// the settings of this moment rather than a copy of whatever the active slot
// became. Only a slot that nothing has written yet: a state load, reset, copy,
// store or switch gave it settings of its own. The slot keeps its baseline, so
// its mask is computed against it now rather than when it becomes active.
void QelQuorlitharAudioProcessor::seedInactiveSlotOnce()
{
    if (firstPrepareDone.load())
        return;

    const juce::ScopedLock operation (slotStateLock);

    if (firstPrepareDone.exchange (true))
        return;

    const auto slot = 1 - activeSlot();

    if (slotBlobWritten[(size_t) slot])
        return;

    captureLiveStateIntoSlot (slot);
    updateDirtyMask (slot);
}

// Copy-constructed rather than assigned: the framework's assignment hands
// memcpy a null pointer when the stored blob is empty.
juce::MemoryBlock QelQuorlitharAudioProcessor::copyStoredBlob (int slot)
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    return juce::MemoryBlock (slotBlobs[(size_t) slot]);
}

juce::ValueTree QelQuorlitharAudioProcessor::readValidSlotTree (const juce::MemoryBlock& blob) const
{
    auto tree = readSlotBlobTree (blob);
    return tree.isValid() && tree.getType() == liveTreeType ? tree : juce::ValueTree();
}

bool QelQuorlitharAudioProcessor::isValidSlotBlob (const juce::MemoryBlock& blob) const
{
    return readValidSlotTree (blob).isValid();
}

// The tree applying blob would make the live state, or an invalid tree when
// the blob is empty, does not read or is of another type.
juce::ValueTree QelQuorlitharAudioProcessor::mergedSlotTree (const juce::MemoryBlock& blob)
{
    auto incoming = readValidSlotTree (blob);

    if (! incoming.isValid())
        return {};

    sanitiseSlotTree (incoming);
    // The live bypass, and the current value of anything the blob does not set
    // readably, go into the new tree, so the replacement keeps them.
    takeMissingParamsFrom (parameters.copyState(), incoming);
    return incoming;
}

// A blob that sets few parameters beside much else takes the live values of
// the rest, and together they may no longer fit in a blob. Such a state is
// never applied: the next switch or save could not capture it.
bool QelQuorlitharAudioProcessor::appliesTooLarge (const juce::MemoryBlock& blob)
{
    const auto incoming = mergedSlotTree (blob);
    return incoming.isValid() && ! fitsInSlotBlob (incoming);
}

bool QelQuorlitharAudioProcessor::applySlotBlob (const juce::MemoryBlock& blob)
{
    const auto incoming = mergedSlotTree (blob);

    if (! incoming.isValid() || ! fitsInSlotBlob (incoming))
        return false;

    parameters.replaceState (incoming);
    postUiNotification();
    return true;
}

//==============================================================================
bool QelQuorlitharAudioProcessor::getSlotBlob (int slot, juce::MemoryBlock& out)
{
    const juce::ScopedLock operation (slotStateLock);
    slot = clampSlot (slot);

    if (slot == activeSlot())
    {
        if (! captureStateToSlot (out))
            out.reset();
    }
    else
    {
        out = copyStoredBlob (slot);
    }

    return isValidSlotBlob (out);
}

bool QelQuorlitharAudioProcessor::storeSlotBlob (int slot, const juce::MemoryBlock& blob)
{
    const juce::ScopedLock operation (slotStateLock);
    slot = clampSlot (slot);
    auto tree = readValidSlotTree (blob);

    if (! tree.isValid())
        return false;

    sanitiseSlotTree (tree);
    juce::MemoryBlock sanitised;

    if (! writeSlotBlob (tree, sanitised) || sanitised.isEmpty())
        return false;

    if (slot == activeSlot() && appliesTooLarge (sanitised))
        return false;

    replaceStoredBlob (slot, sanitised);

    // No ignore window: the callers follow with setSlotMeta, which overwrites
    // the mask the apply's callbacks leave.
    if (slot == activeSlot())
        return applySlotBlob (sanitised);

    postUiNotification();
    return true;
}

bool QelQuorlitharAudioProcessor::copySlot (int from, int to)
{
    from = clampSlot (from);
    to = clampSlot (to);

    if (from == to)
        return true;

    const juce::ScopedLock operation (slotStateLock);
    juce::MemoryBlock blob;

    if (! getSlotBlob (from, blob))
        return false;

    const auto baseline = copySlotBaseline (from);
    const auto path = slotPresetPaths[(size_t) from].trim();
    const bool dirty = slotDirtyMasks[(size_t) from].load() != 0;
    const bool valid = slotBaselineValid[(size_t) from].load();

    if (! storeSlotBlob (to, blob))
        return false;

    setSlotMeta (to, path.isEmpty() ? factoryDefaultPath : path, dirty, valid, std::vector<float> (baseline.begin(), baseline.end()));
    return true;
}

bool QelQuorlitharAudioProcessor::resetSlotToDefault (int slot)
{
    const juce::ScopedLock operation (slotStateLock);
    slot = clampSlot (slot);
    auto defaults = parameters.copyState();
    resetParamChildrenToDefaults (defaults, parameters);
    sanitiseSlotTree (defaults);

    juce::MemoryBlock blob;

    if (! writeSlotBlob (defaults, blob) || blob.isEmpty())
        return false;

    std::vector<float> baseline (ParamIds::numTracked, 0.0f);

    for (size_t i = 0; i < baseline.size(); ++i)
        if (const auto* parameter = parameters.getParameter (trackedParameterIds[i]))
            baseline[i] = quantiseToDisplay (parameters, trackedParameterIds[i], parameter->getDefaultValue());

    if (! storeSlotBlob (slot, blob))
        return false;

    setSlotMeta (slot, factoryDefaultPath, false, true, baseline);
    return true;
}

//==============================================================================
void QelQuorlitharAudioProcessor::setSlotMeta (int slot, const juce::String& path, bool dirty, bool baselineValid, const std::vector<float>& values)
{
    const juce::ScopedLock operation (slotStateLock);
    const auto index = (size_t) clampSlot (slot);
    slotPresetPaths[index] = presetPathOrDefault (path);

    for (size_t i = 0; i < (size_t) ParamIds::numTracked; ++i)
    {
        const auto given = i < values.size() && values[i] >= 0.0f ? juce::jmin (values[i], 1.0f) : 0.0f;
        slotBaselines[index][i] = quantiseToDisplay (parameters, trackedParameterIds[i], given);
    }

    slotBaselineValid[index] = baselineValid;
    // Not recomputed: a dirty slot carries bit 0 alone until its next recompute.
    storeSlotMask ((int) index, baselineValid && dirty ? 1 : 0);
    bumpChangeCounterAndNotify();
}

void QelQuorlitharAudioProcessor::setActiveSlotPresetPath (const juce::String& path)
{
    const juce::ScopedLock operation (slotStateLock);
    const auto slot = activeSlot();
    slotPresetPaths[(size_t) slot] = presetPathOrDefault (path);
    captureSlotBaseline (slot);
    closeIgnoreWindow();
}

// A path longer than a state may carry would make every later state refused.
juce::String QelQuorlitharAudioProcessor::presetPathOrDefault (const juce::String& path) const
{
    return path.isEmpty() || (int) path.getNumBytesAsUTF8() > maxPresetPathBytes ? getDefaultPresetPath() : path;
}

juce::String QelQuorlitharAudioProcessor::getSlotPresetPath (int slot) const
{
    const juce::ScopedLock operation (slotStateLock);
    return slotPresetPaths[(size_t) clampSlot (slot)];
}

void QelQuorlitharAudioProcessor::getSlotBaselineValues (int slot, std::vector<float>& out) const
{
    const auto baseline = copySlotBaseline (clampSlot (slot));
    out.assign (baseline.begin(), baseline.end());
}

std::array<float, ParamIds::numTracked> QelQuorlitharAudioProcessor::copySlotBaseline (int slot) const
{
    std::array<float, ParamIds::numTracked> values {};

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = slotBaselines[(size_t) slot][i];

    return values;
}

bool QelQuorlitharAudioProcessor::isSlotBaselineValid (int slot) const
{
    return slotBaselineValid[(size_t) clampSlot (slot)].load();
}

bool QelQuorlitharAudioProcessor::isSlotDirty (int slot) const
{
    return slotDirtyMasks[(size_t) clampSlot (slot)].load() != 0;
}

//==============================================================================
bool QelQuorlitharAudioProcessor::presetExists (const juce::String& presetPath) const
{
    return presetManager->resolvePresetFile (presetPath).existsAsFile();
}

juce::String QelQuorlitharAudioProcessor::getDefaultPresetPath() const
{
    if (presetExists (factoryDefaultPath))
        return factoryDefaultPath;

    if (presetExists ("Default"))
        return "Default";

    const auto presets = presetManager->listPresets();
    return presets.isEmpty() ? factoryDefaultPath : presets[0];
}
