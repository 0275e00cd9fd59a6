/*
 * Owns the engine's per-channel filter arrays and gives them their designs. bundleTargets lists
 * the sixteen arrays that take the parameter-dependent bundle, in slot order; allArrays appends
 * the twelve fixed arrays, for 28 in all. prepare sizes every array to the channel count, installs
 * one shared pass-through, then the fixed and starting designs (cutoffs held below 0.49 × rate),
 * and finally clears every filter and lane state through resetStates. install only swaps
 * coefficient pointers, so channels of an array share one design.
 */
#include "FilterBank.h"

#include "../GainTable.h"
#include "CoefficientDesigns.h"

namespace
{
using Coeffs = IirCoefficients;

// A second-order design that passes the signal unchanged. Filters without a
// prepare-time design start with it so that adopting their first real design
// does not change the filter order, which would make the framework's filter
// reallocate its state on the audio thread.
Coeffs::Ptr secondOrderPassThrough()
{
    // Coefficient order is b0 b1 b2 a0 a1 a2, so b0 = a0 = 1 and the rest zero give y[n] = x[n].
    return new Coeffs (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
}

// High- and low-passes go through StableArrayDesigns so that low cutoffs at high rates keep their
// poles inside the unit circle.
Coeffs::Ptr highPass (double fs, float hz, float q)
{
    return new Coeffs (StableArrayDesigns::makeHighPass (fs, hz, q));
}

Coeffs::Ptr lowPass (double fs, float hz, float q)
{
    return new Coeffs (StableArrayDesigns::makeLowPass (fs, hz, q));
}
} // namespace

std::array<FilterArray*, numBundleSlots> FilterBank::bundleTargets() noexcept
{
    // The order must match the bundle's slot order: the design in slot i is installed into the
    // array at index i.
    return { &inputHighPass, &inputLowPass, &outputHighPass, &outputLowPass, &punchPresence, &tubeMid,
             &tapeHeadBump, &antiAliasLowPass, &tapeEmphasis, &tapeDeemphasis, &tapeBandSplit, &tapeTopCut,
             &tapePresence, &tapeMidBump, &warmthAirCut, &warmthLowBump };
}

std::array<FilterArray*, 28> FilterBank::allArrays() noexcept
{
    auto bundle = bundleTargets();
    // The first numBundleSlots (16) entries are the bundle targets; the 12 fixed arrays follow, 16
    // + 12 = 28.
    std::array<FilterArray*, 28> all {};
    std::copy (bundle.begin(), bundle.end(), all.begin());
    const std::array<FilterArray*, 12> fixed { &tiltLowShelfCut, &tiltHighShelfBoost, &tiltLowShelfBoost,
                                               &tiltHighShelfCut, &clarityBoost, &clarityCut, &dcBlocker,
                                               &tapeLowBump, &limiterDetectorHighPass, &depthBoost, &depthCut,
                                               &fetHighPass };
    std::copy (fixed.begin(), fixed.end(), all.begin() + numBundleSlots);
    return all;
}

void FilterBank::install (FilterArray& filters, const IirCoefficients::Ptr& design) noexcept
{
    // Every channel of an array points at the same design; the comparison skips channels that
    // already hold it, as when a bundle repeats an unchanged design.
    for (auto& f : filters)
        if (f.coefficients != design)
            f.coefficients = design;
}

void FilterBank::resetStates() noexcept
{
    for (auto* array : allArrays())
        for (auto& f : *array)
            f.reset();
    // This detector high-pass is a single filter, not an array, so allArrays does not reach it.
    tapeDetectorHighPass.reset();
    for (auto* lanes : { &tiltLanes, &tiltSecondLanes, &depthLanes, &tubeMidLanes, &punchPresenceLanes,
                         &warmthAirCutLanes, &warmthLowBumpLanes, &fetHighPassLanes, &limiterDetectorLanes,
                         &tapeDetectorLanes, &tapeEmphasisLanes, &tapeBandSplitLanes, &tapeHeadBumpLanes,
                         &tapeLowBumpLanes })
        lanes->reset();
    for (auto* perChannel : { &inputChainLanes, &outputChainLanes, &tapeTailLanes })
        for (auto& lanes : *perChannel)
            lanes.reset();
}

void FilterBank::prepare (int numChannels, double fs, float outputHpfHz, float outputLpfHz)
{
    // One pass-through object is shared by every channel of every array until a real design
    // replaces it.
    const auto passThrough = secondOrderPassThrough();
    for (auto* array : allArrays())
    {
        array->resize ((size_t) numChannels);
        install (*array, passThrough);
        // Resetting after the pass-through is installed sizes each filter's state for a
        // second-order design.
        for (auto& f : *array)
            f.reset();
    }

    // Cutoffs stay below Nyquist, where the biquad designs would turn unstable.
    const auto nyquistGuard = (float) (0.49 * fs);
    // At 44.1 kHz the guard is 21609 Hz and 20 kHz passes unchanged; at 32 kHz the guard is 15680
    // Hz, so the 20 kHz anti-alias cutoff becomes 15680 Hz.
    auto hz = [nyquistGuard] (float f) { return std::min (f, nyquistGuard); };
    install (tiltLowShelfCut, Coeffs::makeLowShelf (fs, hz (550.0f), 0.55f, dbToGain (-6.0f)));
    install (tiltHighShelfBoost, Coeffs::makeHighShelf (fs, hz (550.0f), 0.55f, dbToGain (6.0f)));
    install (tiltLowShelfBoost, Coeffs::makeLowShelf (fs, hz (550.0f), 0.55f, dbToGain (6.0f)));
    install (tiltHighShelfCut, Coeffs::makeHighShelf (fs, hz (550.0f), 0.55f, dbToGain (-6.0f)));
    install (clarityBoost, Coeffs::makeHighShelf (fs, hz (4000.0f), 0.45f, dbToGain (12.0f)));
    install (clarityCut, Coeffs::makeHighShelf (fs, hz (4000.0f), 0.45f, dbToGain (-12.0f)));
    install (punchPresence, Coeffs::makePeakFilter (fs, hz (3500.0f), 0.6f, dbToGain (0.0f)));
    install (tubeMid, Coeffs::makePeakFilter (fs, hz (1500.0f), 0.707f, dbToGain (0.0f)));
    install (warmthAirCut, Coeffs::makePeakFilter (fs, hz (12000.0f), 1.4f, dbToGain (0.0f)));
    install (warmthLowBump, Coeffs::makePeakFilter (fs, hz (35.0f), 0.6f, dbToGain (0.0f)));
    install (antiAliasLowPass, lowPass (fs, hz (20000.0f), 0.707f));
    install (dcBlocker, highPass (fs, hz (15.0f), 0.707f));
    install (tapeEmphasis, Coeffs::makeHighShelf (fs, hz (7000.0f), 0.707f, dbToGain (2.0f)));
    install (tapeDeemphasis, Coeffs::makeHighShelf (fs, hz (7000.0f), 0.707f, dbToGain (-2.0f)));
    install (tapeBandSplit, highPass (fs, hz (700.0f), 0.707f));
    install (tapePresence, Coeffs::makeHighShelf (fs, hz (4000.0f), 0.707f, dbToGain (0.0f)));
    install (tapeTopCut, Coeffs::makeHighShelf (fs, hz (10000.0f), 0.707f, dbToGain (0.0f)));
    install (tapeMidBump, Coeffs::makePeakFilter (fs, hz (752.0f), 0.5f, dbToGain (0.0f)));
    install (tapeLowBump, Coeffs::makePeakFilter (fs, hz (80.0f), 0.3f, dbToGain (6.0f)));
    // The setting is first limited to 10–20000 Hz and then to the guard; the low-pass below is
    // limited straight to 10 Hz–guard.
    install (outputHighPass, highPass (fs, hz (juce::jlimit (10.0f, 20000.0f, outputHpfHz)), 0.707f));
    install (outputLowPass, lowPass (fs, juce::jlimit (10.0f, nyquistGuard, outputLpfHz), 0.707f));
    // The ±24 dB depth shelves use the stable low-shelf design, stored close to its gain above 96
    // kHz.
    install (depthBoost, new Coeffs (StableArrayDesigns::makeLowShelf (fs, hz (90.0f), 0.707f, dbToGain (24.0f))));
    install (depthCut, new Coeffs (StableArrayDesigns::makeLowShelf (fs, hz (90.0f), 0.707f, dbToGain (-24.0f))));
    install (fetHighPass, highPass (fs, hz (15.0f), 0.707f));

    tapeDetectorHighPass.coefficients = highPass (fs, 90.0f, 0.707f);
    // Clears all states again, now including the lane groups and per-channel chains that the loop
    // above does not touch.
    resetStates();

    // All designs above are second order, like the pass-through, so the states
    // sized by the resets stay valid.
}
