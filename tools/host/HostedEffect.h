#pragma once

#include "EditorHost.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** What one host session drives: the processor itself, or the plug-in binary
    through its entry points. Every call on the host's main thread, in this
    order: start, then state, preset and parameters, then render, saveState and
    showEditor. Calls that can fail return an empty text when done, else the
    reason. */
class HostedEffect
{
public:
    virtual ~HostedEffect() = default;

    /** Makes the effect for this rate and channel count (1 or 2). */
    virtual juce::String start (double sampleRate, int channels) = 0;
    /** Restores a state that saveState gave (checked to be one by the caller). */
    virtual juce::String restoreState (const juce::MemoryBlock& state) = 0;
    virtual juce::String loadPreset (const juce::String& path) = 0;
    /** Sets a parameter by id to a value in its plain unit. */
    virtual juce::String setParameter (const juce::String& id, double plain) = 0;
    /** Processes the audio in place, offline, in blocks of blockSize. */
    virtual juce::String render (juce::AudioBuffer<float>& audio, int blockSize) = 0;
    virtual std::optional<juce::MemoryBlock> saveState() = 0;
    /** Shows the editor with the settings applied; returns an exit code. */
    virtual int showEditor (const EditorRequest& request, int blockSize) = 0;
    /** Lets everything go; the reason when something was left behind. */
    virtual juce::String finish() { return {}; }
};
