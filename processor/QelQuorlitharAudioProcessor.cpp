/*
 * Builds the processor in a fixed order: it binds the parameter tree, caches raw-value pointers
 * and their defaults, indexes the tracked parameters, gives both A/B slots a default preset path
 * and a baseline, and starts listening to the parameters. The coefficient builder thread starts
 * last. The destructor undoes this: it cancels queued updates, removes the listeners, stops the
 * builder and drops any bundle still pending. The rest answers the host's fixed queries and checks
 * bus layouts.
 */
#include "QelQuorlitharAudioProcessor.h"

#include "ParameterLayout.h"
#include "editor/QelQuorlitharAudioProcessorEditor.h"

namespace
{
constexpr int builderStopTimeoutMs = 1500;
} // namespace

//==============================================================================
QelQuorlitharAudioProcessor::QelQuorlitharAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, "QuorlitharParamsV2", createParameterLayout())
{
    slotPresetPaths = { "Factory/Default", "Factory/Default" };

    // Created before the baselines are captured below, because captures take their fallback for
    // non-finite values from the preset manager.
    presetManager = std::make_unique<PresetManager> (parameters, "QUOR");
    for (auto& level : outputLevelDb)
        level.store (-100.0f);
    cacheRawParameters();

    trackedParameterIds.assign (ParamIds::trackedOrder.begin(), ParamIds::trackedOrder.end());
    trackedIndexById.clear();
    // Maps each tracked id to its position in trackedOrder; if an id were listed twice, its later
    // position would win.
    for (int i = 0; i < (int) trackedParameterIds.size(); ++i)
        trackedIndexById[trackedParameterIds[(size_t) i]] = i;

    for (int slot = 0; slot < 2; ++slot)
    {
        slotDirtyMasks[(size_t) slot] = 0;
        slotBaselineValid[(size_t) slot] = false;
        slotBaselines[(size_t) slot].fill (0.0f);
        slotPresetPaths[(size_t) slot] = getDefaultPresetPath();
    }
    captureSlotBaseline (0);
    captureSlotBaseline (1);

    // Only ids the tree actually has get a listener; the destructor's removal loop covers every
    // tracked id.
    for (const auto& id : trackedParameterIds)
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);

    // Started last: until the first prepareToPlay posts inputs it only waits.
    builderThread = std::make_unique<CoeffBuilderThread> (*this);
    builderThread->startThread (juce::Thread::Priority::normal);
}

QelQuorlitharAudioProcessor::~QelQuorlitharAudioProcessor()
{
    // Cancelled first, so a queued handleAsyncUpdate cannot run while the members are being torn
    // down.
    cancelPendingUpdate();
    notificationPending = false;

    for (const auto& id : trackedParameterIds)
        parameters.removeParameterListener (id, this);

    if (builderThread != nullptr)
    {
        builderThread->signalThreadShouldExit();
        // The builder may be waiting up to a second in coeffEvent.wait. This signal wakes it at
        // once, and run sees the exit flag and returns without building. The 1500 ms stop timeout
        // outlasts that one-second wait.
        coeffEvent.signal();
        builderThread->stopThread (builderStopTimeoutMs);
        builderThread.reset();
    }
    // The builder has stopped by now, so no other thread can store into pendingBundle behind this
    // clear.
    std::atomic_store (&pendingBundle, std::shared_ptr<CoeffBundle>());
}

void QelQuorlitharAudioProcessor::cacheRawParameters()
{
    for (size_t i = 0; i < ParamIds::rawOrder.size(); ++i)
    {
        // lastFiniteRaw starts at each parameter's default in real units, taken from its
        // normalised default through convertFrom0to1.
        rawParameters[i] = parameters.getRawParameterValue (ParamIds::rawOrder[i]);
        if (auto* param = parameters.getParameter (ParamIds::rawOrder[i]))
            lastFiniteRaw.v[i] = param->convertFrom0to1 (param->getDefaultValue());
    }
}

//==============================================================================
const juce::String QelQuorlitharAudioProcessor::getName() const { return "Quorlithar"; }
void QelQuorlitharAudioProcessor::releaseResources() {}
double QelQuorlitharAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QelQuorlitharAudioProcessor::acceptsMidi() const { return false; }
bool QelQuorlitharAudioProcessor::producesMidi() const { return false; }
bool QelQuorlitharAudioProcessor::supportsMPE() const { return false; }
bool QelQuorlitharAudioProcessor::isMidiEffect() const { return false; }
bool QelQuorlitharAudioProcessor::hasEditor() const { return true; }
int QelQuorlitharAudioProcessor::getNumPrograms() { return 1; }
int QelQuorlitharAudioProcessor::getCurrentProgram() { return 0; }
void QelQuorlitharAudioProcessor::setCurrentProgram (int) {}
const juce::String QelQuorlitharAudioProcessor::getProgramName (int) { return {}; }
void QelQuorlitharAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessorEditor* QelQuorlitharAudioProcessor::createEditor()
{
    return new QelQuorlitharAudioProcessorEditor (*this);
}

bool QelQuorlitharAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    const int outChannels = out.size();
    // Accepts mono or stereo with matching input. For example, stereo in with mono out is refused.
    return (outChannels == 1 || outChannels == 2) && layouts.getMainInputChannelSet() == out;
}

float QelQuorlitharAudioProcessor::getOutputLevelDb (int channel) const noexcept
{
    // Out-of-range channels are clamped: channel 5 reads channel 1, and -1 reads channel 0.
    return outputLevelDb[(size_t) juce::jlimit (0, 1, channel)].load (std::memory_order_relaxed);
}
