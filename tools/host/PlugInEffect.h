#pragma once

#include "HostAlgorithm.h"
#include "HostController.h"
#include "HostPlugIn.h"
#include "ProcessorEffect.h"

#include <memory>

/** The plug-in binary driven through its entry points, as a host does: loaded
    and registered, the effect made through the registered factory and
    initialised with this host's controller, parameters set through
    SetParameterNormalizedValue (the host answers every set request with its
    echo), the state moved through the framework's chunk, audio through the
    registered process procedure with the offline notification sent first,
    and the editor made through the GUI factory and attached to a host window
    (on Linux by its X11 window id, announced as the HWND type).

    Presets are files the processor reads, so a preset becomes a state in a
    processor of the host's own and reaches the plug-in as a chunk; parameter
    values are checked and scaled with the same processor's parameters. */
class PlugInEffect final : public HostedEffect
{
public:
    explicit PlugInEffect (const juce::File& binary);
    ~PlugInEffect() override;

    juce::String start (double sampleRate, int channels) override;
    juce::String restoreState (const juce::MemoryBlock& state) override;
    juce::String loadPreset (const juce::String& path) override;
    juce::String setParameter (const juce::String& id, double plain) override;
    juce::String render (juce::AudioBuffer<float>& audio, int blockSize) override;
    std::optional<juce::MemoryBlock> saveState() override;
    int showEditor (const EditorRequest& request, int blockSize) override;
    juce::String finish() override;

private:
    /** What a host does between calls on its GUI thread: answers the set
        requests the effect posted (its echo) and lets the plug-in dispatch
        its messages through its Linux idle export. */
    void hostIdle();
    void echoSetRequests();
    /** A new algorithm instance with its private data reset and posted
        packets routed to it; null with the reason in error. */
    std::unique_ptr<aaxhost::HostAlgorithm> makeAlgorithm (int blockSize, juce::String& error);

    juce::File binary;
    int numChannels = 2;
    aaxhost::HostRefLedger ledger;
    aaxhost::HostController controller{ledger, {1, 2, 3, 4, 5, 6, 7}};
    aaxhost::HostAutomationDelegate automation{ledger, true};
    ProcessorEffect reference;
    std::unique_ptr<aaxhost::HostPlugIn> plugIn;
    const aaxhost::HostComponentDescriptor* component = nullptr;
    AAX_IEffectParameters* effect = nullptr;
};
