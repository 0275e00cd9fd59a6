#pragma once

// Shared helpers for the slot, state chunk and concurrency tests: building
// blobs and chunks by hand, reading values back, the active mask recomputed
// by a plain reference, and a snapshot of everything a state load may change.

#include "slots/DisplayEquality.h"
#include "ProcessorProbe.h"
#include "ParameterIds.h"
#include "QelQuorlitharAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstring>
#include <vector>

namespace slottest
{
using Processor = QelQuorlitharAudioProcessor;

inline juce::RangedAudioParameter& param (Processor& p, const char* id)
{
    return *p.getParameterTree().getParameter (id);
}

inline float plain (Processor& p, const char* id)
{
    auto& parameter = param (p, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

inline juce::MemoryBlock toBinary (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline juce::MemoryBlock treeToBlob (const juce::ValueTree& tree)
{
    return toBinary (*tree.createXml());
}

inline juce::ValueTree blobToTree (const juce::MemoryBlock& blob)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

/** The plain value a blob gives a parameter, or NaN when it has no PARAM for it. */
inline float blobValue (const juce::MemoryBlock& blob, const char* id)
{
    const auto child = blobToTree (blob).getChildWithProperty ("id", id);
    return child.isValid() ? (float) child["value"] : std::numeric_limits<float>::quiet_NaN();
}

inline bool blobHasParam (const juce::MemoryBlock& blob, const char* id)
{
    return blobToTree (blob).getChildWithProperty ("id", id).isValid();
}

inline juce::MemoryBlock storedBlob (Processor& p, int slot)
{
    const juce::SpinLock::ScopedLockType lock (p.slotLock);
    return p.slotBlobs[(size_t) slot];
}

/** A blob of the live settings with some plain values changed. */
inline juce::MemoryBlock blobWith (Processor& p, const std::vector<std::pair<const char*, float>>& values)
{
    auto tree = p.getParameterTree().copyState();

    for (const auto& [id, value] : values)
        tree.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);

    return treeToBlob (tree);
}

inline int activeSlotOf (const Processor& p) { return p.isStateA.load() ? 0 : 1; }

/** The active slot's mask as a plain recompute from the live values and the
    slot's baseline; the reference the lock-free bookkeeping must settle on. */
inline int32_t recomputedActiveMask (Processor& p)
{
    const int slot = activeSlotOf (p);
    std::vector<float> baseline;
    p.getSlotBaselineValues (slot, baseline);
    const auto& tree = p.getParameterTree();
    int32_t mask = 0;

    for (int i = 0; i < ParamIds::numTracked; ++i)
    {
        const juce::String id (ParamIds::trackedOrder[(size_t) i]);
        const auto current = quantiseToDisplay (tree, id, tree.getParameter (id)->getValue());
        const auto stored = quantiseToDisplay (tree, id, baseline[(size_t) i]);

        if (! valuesEqualAsDisplayed (tree, id, current, stored))
            mask |= 1 << i;
    }

    return mask;
}

/** Byte equality that, unlike the framework's operator==, never hands memcmp
    the null data pointer of an empty block. */
inline bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() && (a.isEmpty() || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}

/** Everything a state load may change, to show that a refused load changed nothing. */
struct Snapshot
{
    std::vector<float> values;
    bool isStateA = true;
    std::array<juce::MemoryBlock, 2> blobs;
    std::array<juce::String, 2> paths;
    std::array<int32_t, 2> masks {};
    std::array<std::vector<float>, 2> baselines;
    std::array<bool, 2> valid {};
    bool shortcuts = true;
    int32_t changeCounter = 0;

    bool operator== (const Snapshot& other) const
    {
        return values == other.values && isStateA == other.isStateA && sameBytes (blobs[0], other.blobs[0])
               && sameBytes (blobs[1], other.blobs[1]) && paths == other.paths
               && masks == other.masks && baselines == other.baselines && valid == other.valid
               && shortcuts == other.shortcuts && changeCounter == other.changeCounter;
    }
};

inline Snapshot takeSnapshot (Processor& p)
{
    Snapshot s;

    for (auto* parameter : p.getParameters())
        s.values.push_back (parameter->getValue());

    s.isStateA = p.isStateA.load();

    for (int slot = 0; slot < 2; ++slot)
    {
        s.blobs[(size_t) slot] = storedBlob (p, slot);
        s.paths[(size_t) slot] = p.getSlotPresetPath (slot);
        s.masks[(size_t) slot] = p.slotDirtyMasks[(size_t) slot].load();
        p.getSlotBaselineValues (slot, s.baselines[(size_t) slot]);
        s.valid[(size_t) slot] = p.isSlotBaselineValid (slot);
    }

    s.shortcuts = p.areUiShortcutsEnabled();
    s.changeCounter = p.changeCounter.load();
    return s;
}

inline juce::MemoryBlock saveState (Processor& p)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    return chunk;
}

inline void loadState (Processor& p, const juce::MemoryBlock& chunk)
{
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

inline std::unique_ptr<juce::XmlElement> chunkXml (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

/** Runs the message loop on the calling (message) thread for a while, so that
    asynchronous updates, change broadcasts and timers are delivered. The build
    has no modal loops, so runDispatchLoopUntil is not there; this is its body. */
inline void deliverMessages (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace slottest
