// The coefficient pipeline: the audio thread posts the values the filter designs
// depend on, the builder thread designs all sixteen into one immutable bundle,
// and the audio thread adopts the newest bundle at the start of a sub-block.
// Every post is numbered, so a bundle designed for an older post than the one
// the filters already use is recognised and dropped. Bundles the audio thread
// lets go of travel back to the builder thread, which frees them when it next
// wakes.

#include "QelQuorlitharAudioProcessor.h"

#include "GainTable.h"
#include "dsp/CoefficientDesigns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int builderWaitMs = 1000;

bool coefficientValueChanged (float value, float posted, float tolerance) noexcept
{
    const bool valueNaN = std::isnan (value);
    const bool postedNaN = std::isnan (posted);
    if (valueNaN || postedNaN)
        return valueNaN != postedNaN;
    return std::abs (value - posted) > tolerance;
}

using CoeffParams = QelQuorlitharAudioProcessor::CoeffParams;
using CoeffBundle = QelQuorlitharAudioProcessor::CoeffBundle;

bool cutFrequencyChanged (const CoeffParams& p, const CoeffParams& last, const CutFrequencyFlags& limited,
                          const CutFrequencyFlags& lastLimited) noexcept
{
    for (size_t i = 0; i < cutFrequencyFields.size(); ++i)
        if (coefficientValueChanged (p.*cutFrequencyFields[i], last.*cutFrequencyFields[i],
                                     cutFrequencyTolerance (limited[i], lastLimited[i])))
            return true;
    return false;
}

/** The builder's design step. Allocates and calls trigonometric functions. */
std::shared_ptr<CoeffBundle> designBundle (const CoeffParams& p, uint64_t postNumber)
{
    auto bundle = std::make_shared<CoeffBundle>();
    bundle->slots = designCoefficientBundle (p);
    bundle->inputs = p;
    bundle->postNumber = postNumber;
    return bundle;
}
} // namespace

//==============================================================================
QelQuorlitharAudioProcessor::CoeffBuilderThread::CoeffBuilderThread (QelQuorlitharAudioProcessor& owner)
    : juce::Thread ("QuorlitharCoeffBuilder"), processor (&owner)
{
}

// Sleeps until a post or for a second. Every wake first frees what the audio
// thread handed back, then builds at most once: so between two wakes the audio
// thread adopts at most two bundles (the one pending at the wake and the one
// built then), and the hand-back box, with two places, never fills.
void QelQuorlitharAudioProcessor::CoeffBuilderThread::run()
{
    while (! threadShouldExit())
    {
        processor->coeffEvent.wait (builderWaitMs);
        if (threadShouldExit())
            return;
        processor->builderWakes.fetch_add (1, std::memory_order_relaxed);
        processor->retiredBundles.release();
        if (processor->rebuildRequested.exchange (false))
            processor->buildCoefficientBundle();
    }
}

//==============================================================================
// Sample rate 0 and every other value NaN, so the first comparison reports a change.
QelQuorlitharAudioProcessor::CoeffParams QelQuorlitharAudioProcessor::neverPostedCoeffs() noexcept
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    return { 0.0f, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan };
}

// limited names the cut frequencies of p that the limit holds short of their settings.
bool QelQuorlitharAudioProcessor::detectCoefficientChange (const CoeffParams& p, const CutFrequencyFlags& limited)
{
    const auto& last = lastPostedCoeffs;
    const bool changed = coefficientValueChanged (p.sampleRate, last.sampleRate, 1.0e-6f)
                         || cutFrequencyChanged (p, last, limited, lastPostedCutLimited)
                         || coefficientValueChanged (p.tapeDrive, last.tapeDrive, 0.001f)
                         || coefficientValueChanged (p.tapeAmount, last.tapeAmount, 0.001f)
                         || coefficientValueChanged (p.tubeAmount, last.tubeAmount, 0.001f)
                         || coefficientValueChanged (p.punchAmount, last.punchAmount, 0.001f)
                         || coefficientValueChanged (p.warmthAmount, last.warmthAmount, 0.001f)
                         || coefficientValueChanged (p.q, last.q, 1.0e-4f);
    if (! changed)
        return false;
    lastPostedCoeffs = p;
    lastPostedCutLimited = limited;
    postCoefficientParams (p);
    return true;
}

void QelQuorlitharAudioProcessor::postCoefficientParams (const CoeffParams& p)
{
    ++lastPostNumber;
    samplesSinceChange = 0;
    {
        const juce::SpinLock::ScopedLockType lock (coeffLock);
        coeffParams = p;
        coeffParamsPostNumber = lastPostNumber;
    }
    rebuildRequested = true;
    coeffEvent.signal();
}

void QelQuorlitharAudioProcessor::buildCoefficientBundle()
{
    // A bundle still waiting here is replaced and released on this thread.
    std::atomic_store (&pendingBundle, designNewestPost());
}

std::shared_ptr<QelQuorlitharAudioProcessor::CoeffBundle> QelQuorlitharAudioProcessor::designNewestPost()
{
    CoeffParams p;
    uint64_t postNumber = 0;
    {
        const juce::SpinLock::ScopedLockType lock (coeffLock);
        p = coeffParams;
        postNumber = coeffParamsPostNumber;
    }
    return designBundle (p, postNumber);
}

void QelQuorlitharAudioProcessor::adoptCoefficientBundle()
{
    // Of the new bundle and the installed one, the filters keep the newer,
    // unless a later adoption left the new one behind a move or a turn of
    // the setting (the newest post is on its way and always taken); the
    // other goes back to the builder thread. Should the box ever be full, a
    // new bundle waits where it is.
    if (retiredBundles.hasRoom())
        if (auto bundle = std::atomic_exchange (&pendingBundle, std::shared_ptr<CoeffBundle>()))
        {
            if (bundle->postNumber >= installedPostNumber
                && (installedBundle == nullptr || liesOnTheWay (bundle->inputs, installedBundle->inputs, lastPostedCoeffs)))
            {
                installCoefficientBundle (*bundle);
                std::swap (bundle, installedBundle);
            }
            retiredBundles.put (std::move (bundle));
        }

    // Offline the render must not depend on how fast the builder thread is, so
    // a post it has not answered yet is designed here, by the same code.
    if (installedPostNumber < lastPostNumber && isNonRealtime())
        designLastPostNow();
}

// Frees the bundle it replaces: for prepareToPlay and offline renders only.
void QelQuorlitharAudioProcessor::designLastPostNow()
{
    auto bundle = designBundle (lastPostedCoeffs, lastPostNumber);
    installCoefficientBundle (*bundle);
    installedBundle = std::move (bundle);
}

// Only for the bundle prepareToPlay made, before any newer one is installed:
// no other thread has seen it, and its sets already hold second-order designs,
// so writing them in place allocates, frees and waits for nothing.
void QelQuorlitharAudioProcessor::redesignLastPostInPlace()
{
    redesignCoefficientBundle (installedBundle->slots, lastPostedCoeffs);
    installedBundle->inputs = lastPostedCoeffs;
    installedBundle->postNumber = lastPostNumber;
    installedPostNumber = lastPostNumber;
}

void QelQuorlitharAudioProcessor::installCoefficientBundle (const CoeffBundle& bundle) noexcept
{
    const auto targets = engine.filters.bundleTargets();
    for (size_t slot = 0; slot < targets.size(); ++slot)
        FilterBank::install (*targets[slot], bundle.slots[slot]);
    // The builder's answer to a post the audio thread designed itself brings
    // the same designs again: they have been in use since the first.
    if (bundle.postNumber != installedPostNumber)
        samplesSinceChange = 0;
    installedPostNumber = bundle.postNumber;
}
