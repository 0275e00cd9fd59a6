#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One copied slot state, shared by every editor of every plug-in instance in
    the process, so a state copied in one instance can be pasted into another.
    Every field is read and written only while lock is held; nothing else
    (no slot lock, no parsing) happens under it. */
struct StateClipboard
{
    juce::CriticalSection lock;
    juce::MemoryBlock blob;
    juce::String presetPath;
    bool dirty = false;
    bool baselineValid = false;
    std::vector<float> baseline;
};

/** The process-wide clipboard, made on first use. */
StateClipboard& getStateClipboard();
