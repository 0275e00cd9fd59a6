// Baselines, dirty masks, the parameter callback that keeps the active mask
// current, the ignore window and the change notification to the editor.
//
// Threads: parameterChanged runs on whatever thread changed a parameter; the
// rest on the message thread or the host thread of a state load. Masks, valid
// flags, baselines and isStateA are lock-free atomics.

#include "QelQuorlitharAudioProcessor.h"

#include "slots/DisplayEquality.h"
#include "slots/MillisecondWindow.h"

namespace
{
bool isSlotIndex (int slot) noexcept { return slot == 0 || slot == 1; }
constexpr int maskRefreshRetryMs = 10;
} // namespace

//==============================================================================
bool QelQuorlitharAudioProcessor::trackedParameterDiffers (int index, int slot) const
{
    const auto& id = trackedParameterIds[(size_t) index];
    const auto* parameter = parameters.getParameter (id);

    if (parameter == nullptr)
        return false;

    const auto current = quantiseToDisplay (parameters, id, lastFiniteValues().normalisedValue (*parameter));
    const auto baseline = quantiseToDisplay (parameters, id, slotBaselines[(size_t) slot][(size_t) index]);
    return ! valuesEqualAsDisplayed (parameters, id, current, baseline);
}

void QelQuorlitharAudioProcessor::captureSlotBaseline (int slot)
{
    if (! isSlotIndex (slot))
        return;

    for (size_t i = 0; i < trackedParameterIds.size(); ++i)
        if (const auto* parameter = parameters.getParameter (trackedParameterIds[i]))
            slotBaselines[(size_t) slot][i] = quantiseToDisplay (parameters, trackedParameterIds[i], lastFiniteValues().normalisedValue (*parameter));

    storeSlotMask (slot, 0);
    slotBaselineValid[(size_t) slot] = true;
    bumpChangeCounterAndNotify();
}

void QelQuorlitharAudioProcessor::ensureSlotBaseline (int slot)
{
    if (! isSlotIndex (slot) || slotBaselineValid[(size_t) slot].load())
        return;

    if (slotPresetPaths[(size_t) slot].isEmpty())
        slotPresetPaths[(size_t) slot] = getDefaultPresetPath();

    captureSlotBaseline (slot);
}

void QelQuorlitharAudioProcessor::updateDirtyMask (int slot)
{
    if (! isSlotIndex (slot) || ! slotBaselineValid[(size_t) slot].load())
        return;

    const auto callbacksBefore = parameterCallbackCount.load();
    int32_t mask = 0;

    for (int i = 0; i < (int) trackedParameterIds.size(); ++i)
        if (trackedParameterDiffers (i, slot))
            mask |= (int32_t) 1 << i;

    storeSlotMask (slot, mask);
    bumpChangeCounterAndNotify();

    // A callback that started while the values were read may have set its bit
    // before this store overwrote it with an older reading: recompute once more
    // a little later.
    if (parameterCallbackCount.load() == callbacksBefore)
        return;

    if (! juce::MessageManager::existsAndIsCurrentThread())
        requestMaskRefresh();
    else if (! maskRefreshRetry.isTimerRunning())
        maskRefreshRetry.startTimer (maskRefreshRetryMs);
}

// Every wholesale mask write moves the generation on, so that a parameter
// callback can tell that its own single-bit update may have landed on top of
// a newer recompute.
void QelQuorlitharAudioProcessor::storeSlotMask (int slot, int32_t mask)
{
    slotDirtyMasks[(size_t) slot].store (mask);
    maskRecomputeGeneration.fetch_add (1);
}

//==============================================================================
void QelQuorlitharAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    parameterCallbackCount.fetch_add (1);
    const auto generation = maskRecomputeGeneration.load();

    if (isIgnoreWindowOpen())
    {
        // The window hides the operation's own changes. Automation arriving on
        // another thread meanwhile may land after the operation's recompute,
        // so the message thread recomputes once more when the operation is done.
        if (ignoreWindowOwner.load() != juce::Thread::getCurrentThreadId())
            requestMaskRefresh();

        return;
    }

    const auto found = trackedIndexById.find (parameterID);

    if (found == trackedIndexById.end())
        return;

    const auto slot = activeSlot();

    if (! slotBaselineValid[(size_t) slot].load())
        return;

    // One atomic read-modify-write per bit, so that callbacks for different
    // parameters on different threads never undo each other's bits.
    const auto bit = (int32_t) 1 << found->second;
    auto& mask = slotDirtyMasks[(size_t) slot];
    // Two callbacks for one parameter on different threads may read the value
    // and set the bit in opposite orders; whoever writes the bit last checks the
    // value again afterwards and writes once more when it has moved on.
    for (bool differs = trackedParameterDiffers (found->second, slot);;)
    {
        const auto oldMask = differs ? mask.fetch_or (bit) : mask.fetch_and (~bit);
        const auto newMask = differs ? (oldMask | bit) : (oldMask & ~bit);

        if ((oldMask == 0) != (newMask == 0))
            bumpChangeCounterAndNotify();

        const bool stillDiffers = trackedParameterDiffers (found->second, slot);

        if (stillDiffers == differs)
            break;

        differs = stillDiffers;
    }

    // A slot switch or state load that passed the ignore window's check before
    // it opened and recomputed the mask while this callback ran may have been
    // overwritten with a result computed from the values before it: have the
    // message thread recompute once more.
    if (maskRecomputeGeneration.load() != generation)
        requestMaskRefresh();
}

//==============================================================================
void QelQuorlitharAudioProcessor::openIgnoreWindow (uint32_t milliseconds)
{
    ignoreWindowOwner = juce::Thread::getCurrentThreadId();
    const auto until = windowEndMs (juce::Time::getMillisecondCounter(), milliseconds);
    auto current = ignoreChangesUntilMs.load();

    while ((current == 0 || isEarlierMs (current, until)) && ! ignoreChangesUntilMs.compare_exchange_weak (current, until))
    {
    }
}

void QelQuorlitharAudioProcessor::closeIgnoreWindow()
{
    ignoreChangesUntilMs.store (0);
}

bool QelQuorlitharAudioProcessor::isIgnoreWindowOpen() const noexcept
{
    return isWindowOpenMs (ignoreChangesUntilMs.load(), juce::Time::getMillisecondCounter());
}

//==============================================================================
void QelQuorlitharAudioProcessor::postUiNotification()
{
    bool expected = false;

    if (notificationPending.compare_exchange_strong (expected, true))
        triggerAsyncUpdate();
}

void QelQuorlitharAudioProcessor::bumpChangeCounterAndNotify()
{
    changeCounter.fetch_add (1);
    postUiNotification();
}

void QelQuorlitharAudioProcessor::requestMaskRefresh()
{
    maskRefreshPending = true;
    triggerAsyncUpdate();
}

void QelQuorlitharAudioProcessor::handleAsyncUpdate()
{
    if (maskRefreshPending.exchange (false))
    {
        const juce::ScopedLock operation (slotStateLock);
        updateDirtyMask (activeSlot());
    }

    if (notificationPending.exchange (false))
        sendChangeMessage();
}
