#pragma once

#include "ParameterIds.h"
#include "dsp/AudioEngineState.h"
#include "dsp/CoeffParams.h"
#include "dsp/CutFrequencyLimit.h"
#include "dsp/HandBackBox.h"
#include "presets/PresetManager.h"
#include "slots/RelaxedFloat.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

/** The plug-in's audio processor: parameters, the audio engine, the coefficient
    builder thread, the A/B slots, the state chunk and the preset store.

    Threads: processBlock runs on the host's real-time thread and reads the
    parameters only through the raw-value cache; the builder thread designs
    filters; slot and preset operations run on the message thread; parameter
    callbacks arrive on whatever thread changed a parameter. */
class QelQuorlitharAudioProcessor final : public juce::AudioProcessor,
                                          public juce::ChangeBroadcaster,
                                          public juce::AudioProcessorValueTreeState::Listener,
                                          public juce::AsyncUpdater
{
public:
    //==============================================================================
    using CoeffParams = ::CoeffParams;

    /** One immutable set of the sixteen builder-made designs, in slot order,
        with the inputs and the number of the post it was designed for. */
    struct CoeffBundle
    {
        std::array<juce::dsp::IIR::Coefficients<float>::Ptr, numBundleSlots> slots;
        CoeffParams inputs;
        uint64_t postNumber = 0;
    };

    /** Designs coefficient bundles off the audio thread. */
    class CoeffBuilderThread final : public juce::Thread
    {
    public:
        explicit CoeffBuilderThread (QelQuorlitharAudioProcessor& owner);
        void run() override;

    private:
        QelQuorlitharAudioProcessor* processor;
    };

    //==============================================================================
    QelQuorlitharAudioProcessor();
    ~QelQuorlitharAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool supportsMPE() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    /** setStateInformation with its answer: the empty text when the state was
        loaded, else why it was refused (nothing then changes). A state is
        refused unless the processor can write it back within what it reads:
        a preset path over maxPresetPathBytes, or a slot's settings over
        maxSlotBlobBytes as written back, refuse it. Any host thread. */
    juce::String loadStateChunk (const void* data, size_t sizeInBytes);
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getParameterTree() noexcept { return parameters; }
    float getOutputLevelDb (int channel) const noexcept;
    /** Message thread. A change is broadcast, so that every open editor shows it. */
    void setUiShortcutsEnabled (bool enabled)
    {
        if (uiShortcutsEnabled.exchange (enabled) != enabled)
            postUiNotification();
    }
    bool areUiShortcutsEnabled() const noexcept { return uiShortcutsEnabled; }

    //==============================================================================
    /** A slot's preset path is at most this many bytes of UTF-8 (4096 is also
        the longest path the system's file calls take). A longer one given to
        setSlotMeta or setActiveSlotPresetPath is taken as the empty path. */
    static constexpr int maxPresetPathBytes = 4096;

    // A/B slots (message thread).
    void switchToSlotA();
    void switchToSlotB();
    bool copySlot (int from, int to);
    bool resetSlotToDefault (int slot);
    bool getSlotBlob (int slot, juce::MemoryBlock& out);
    bool storeSlotBlob (int slot, const juce::MemoryBlock& blob);
    bool isValidSlotBlob (const juce::MemoryBlock& blob) const;
    void setSlotMeta (int slot, const juce::String& path, bool dirty, bool baselineValid, const std::vector<float>& values);
    void setActiveSlotPresetPath (const juce::String& path);
    juce::String getSlotPresetPath (int slot) const;
    void getSlotBaselineValues (int slot, std::vector<float>& out) const;
    bool isSlotBaselineValid (int slot) const;
    bool isSlotDirty (int slot) const;
    bool presetExists (const juce::String& presetPath) const;
    juce::String getDefaultPresetPath() const;

    //==============================================================================
    // Read directly by the editor.
    juce::AudioProcessorValueTreeState parameters;

    juce::SpinLock slotLock;
    std::array<juce::MemoryBlock, 2> slotBlobs;
    std::atomic<bool> isStateA { true };
    std::atomic<bool> firstPrepareDone { false };
    /** Written and read under slotStateLock only: read them through getSlotPresetPath. */
    std::array<juce::String, 2> slotPresetPaths;
    std::array<std::array<RelaxedFloat, ParamIds::numTracked>, 2> slotBaselines {};
    std::array<std::atomic<int32_t>, 2> slotDirtyMasks { { 0, 0 } };
    std::array<std::atomic<bool>, 2> slotBaselineValid { { false, false } };
    std::vector<juce::String> trackedParameterIds;
    std::unordered_map<juce::String, int> trackedIndexById;
    std::atomic<uint32_t> ignoreChangesUntilMs { 0 };
    /** The thread whose own parameter changes the open ignore window hides. */
    std::atomic<void*> ignoreWindowOwner { nullptr };
    std::atomic<int32_t> changeCounter { 0 };
    std::atomic<bool> notificationPending { false };

    std::unique_ptr<PresetManager> presetManager;
    std::array<std::atomic<float>, 2> outputLevelDb { { -100.0f, -100.0f } };
    std::atomic<bool> uiShortcutsEnabled { true };

private:
    friend struct QelProcessorProbe; // white-box access for the tests

    //==============================================================================
    void processSubBlock (juce::AudioBuffer<float>& buffer);
    void readRawParameters (RawParameterValues& raw) noexcept;
    void resetChainState() noexcept;
    void startFromSettings (const RawParameterValues& raw) noexcept;
    void startFirstBlock();
    void setSmootherTargets (const RawParameterValues& raw, bool jump) noexcept;
    void fillSubBlockVectors (int numSamples) noexcept;
    void cacheRawParameters();

    // Coefficient pipeline.
    bool detectCoefficientChange (const CoeffParams& values, const CutFrequencyFlags& limited);
    void postCoefficientParams (const CoeffParams& values);
    void buildCoefficientBundle();
    std::shared_ptr<CoeffBundle> designNewestPost(); // builder thread
    void adoptCoefficientBundle();
    void designLastPostNow();
    void redesignLastPostInPlace();
    void installCoefficientBundle (const CoeffBundle& bundle) noexcept;
    CoeffParams blockCoefficientInputs() const noexcept;
    void offerCoefficientInputs (int numSamples);
    static CoeffParams neverPostedCoeffs() noexcept;

    // Slots and state.
    bool captureStateToSlot (juce::MemoryBlock& blob);
    bool applySlotBlob (const juce::MemoryBlock& blob);
    juce::ValueTree mergedSlotTree (const juce::MemoryBlock& blob);
    bool appliesTooLarge (const juce::MemoryBlock& blob);
    juce::String presetPathOrDefault (const juce::String& path) const;
    void captureSlotBaseline (int slot);
    void ensureSlotBaseline (int slot);
    void updateDirtyMask (int slot);
    void postUiNotification();
    void bumpChangeCounterAndNotify();
    void openIgnoreWindow (uint32_t milliseconds);
    void closeIgnoreWindow();
    bool trackedParameterDiffers (int index, int slot) const;
    void switchToSlot (int slot);
    int activeSlot() const noexcept;
    void captureLiveStateIntoSlot (int slot);
    void replaceStoredBlob (int slot, juce::MemoryBlock blob);
    juce::MemoryBlock copyStoredBlob (int slot);
    juce::ValueTree readValidSlotTree (const juce::MemoryBlock& blob) const;
    std::array<float, ParamIds::numTracked> copySlotBaseline (int slot) const;
    // What captures, baselines and the saved bypass take for a value that is not finite.
    const LastFiniteValues& lastFiniteValues() const noexcept { return presetManager->getLastFiniteValues(); }
    void storeSlotMask (int slot, int32_t mask);
    bool isIgnoreWindowOpen() const noexcept;
    void requestMaskRefresh();
    void restoreSlotBlobs (std::array<std::optional<juce::MemoryBlock>, 2>& blobs);
    void restoreSlotMeta (const juce::XmlElement* meta);
    void appendSlotBlobs (juce::XmlElement& state);
    void appendSlotMeta (juce::XmlElement& state) const;
    void setBypassAsHostGesture (bool on);
    void seedInactiveSlotOnce();

    //==============================================================================
    AudioEngineState engine;
    int preparedBlockSize = 0;
    double currentSampleRate = 44100.0;
    bool firstBlockPending = false; // set by prepareToPlay, cleared by the block after it

    CoeffParams lastPostedCoeffs = neverPostedCoeffs();
    CutFrequencyFlags lastPostedCutLimited {}; // audio thread: the cut frequencies the last post held short
    uint64_t lastPostNumber = 0;      // audio thread: numbers every post
    uint64_t installedPostNumber = 0; // audio thread: the post the filters' designs belong to
    int64_t samplesSinceChange = 0;   // audio thread: the audio since the last post or the adoption of a newer one
    // Audio thread (and prepareToPlay): the bundle whose designs the filters
    // use. Holding it keeps them alive, so installing a newer bundle frees
    // nothing; the bundle it replaces goes back to the builder thread.
    std::shared_ptr<CoeffBundle> installedBundle;
    HandBackBox<CoeffBundle> retiredBundles; // filled by the audio thread, released by the builder
    std::shared_ptr<CoeffBundle> pendingBundle;
    juce::SpinLock coeffLock;
    CoeffParams coeffParams;
    uint64_t coeffParamsPostNumber = 0; // guarded by coeffLock with coeffParams
    juce::WaitableEvent coeffEvent { false };
    std::atomic<bool> rebuildRequested { false };
    std::atomic<uint32_t> builderWakes{0}; // every return from the builder's wait
    std::unique_ptr<CoeffBuilderThread> builderThread;

    std::array<std::atomic<float>*, ParamIds::numRawParameters> rawParameters {};
    RawParameterValues lastFiniteRaw; // audio thread: what a non-finite raw value falls back to

    // Slot bookkeeping beyond the members the editor reads.
    // A slot's blob was stored since construction (by a load, reset, copy, store
    // or switch). Written under slotStateLock and slotLock, read under slotStateLock.
    std::array<bool, 2> slotBlobWritten { { false, false } };
    // Held for the whole of each slot operation, state save and state load, on
    // whichever thread calls it, so a save never captures half of a load or a
    // switch, and the slot preset paths are never read while written. Taken
    // before slotLock or the parameter tree's lock, never while holding them.
    mutable juce::CriticalSection slotStateLock;
    const juce::Identifier liveTreeType { parameters.state.getType() };
    std::atomic<uint32_t> maskRecomputeGeneration { 0 };
    std::atomic<bool> maskRefreshPending { false };
    std::atomic<uint32_t> parameterCallbackCount { 0 }; // every parameterChanged, counted as it starts
    // A recompute on the message thread that overlapped parameter callbacks asks
    // for another one through this timer rather than at once: a message posted
    // now would be served in the same round of dispatch, and again and again
    // while automation runs, so the loop would never get back to anything else.
    juce::TimedCallback maskRefreshRetry { [this]
                                           {
                                               maskRefreshRetry.stopTimer();
                                               requestMaskRefresh();
                                           } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelQuorlitharAudioProcessor)
};
