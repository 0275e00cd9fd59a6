#pragma once

#include "BiquadLanes.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

using IirFilter = juce::dsp::IIR::Filter<float>;
using IirCoefficients = juce::dsp::IIR::Coefficients<float>;
using FilterArray = std::vector<IirFilter>; // one filter per output channel

/** Number of designs the coefficient builder makes, in bundle-slot order. */
inline constexpr int numBundleSlots = 16;

/** Every filter of the engine. The sixteen bundle-fed arrays come first, in the
    order of the coefficient bundle's slots; the fixed designs follow. */
struct FilterBank
{
    // Fed by the coefficient builder (bundle slots 0 to 15).
    FilterArray inputHighPass, inputLowPass, outputHighPass, outputLowPass, punchPresence, tubeMid,
        tapeHeadBump, antiAliasLowPass, tapeEmphasis, tapeDeemphasis, tapeBandSplit, tapeTopCut,
        tapePresence, tapeMidBump, warmthAirCut, warmthLowBump;

    // Fixed designs, made at prepare time (the limiter detector also on a mode change).
    FilterArray tiltLowShelfCut, tiltHighShelfBoost, tiltLowShelfBoost, tiltHighShelfCut, clarityBoost,
        clarityCut, dcBlocker, tapeLowBump, limiterDetectorHighPass, depthBoost, depthCut, fetHighPass;

    /** The tape detector sees the channel mix, so it is a single filter. */
    IirFilter tapeDetectorHighPass;

    // The states of the filters, which run side by side in vector lanes; the
    // filter objects above only hold the designs. Tilt and clarity: the four
    // filters on the input of each channel, then the two shelves after them.
    // Depth: boost and cut of each channel. The rest: one lane per channel.
    BiquadLanes tiltLanes, tiltSecondLanes, depthLanes;
    BiquadLanes tubeMidLanes, punchPresenceLanes, warmthAirCutLanes, warmthLowBumpLanes, fetHighPassLanes,
        limiterDetectorLanes, tapeDetectorLanes, tapeEmphasisLanes, tapeBandSplitLanes, tapeHeadBumpLanes,
        tapeLowBumpLanes;

    // The cascades, one lane per stage, per channel: the input high- and
    // low-pass; the output high-pass, low-pass, anti-alias and DC blocker; the
    // tape de-emphasis, presence, mid bump and top cut.
    std::array<BiquadLanes, 2> inputChainLanes, outputChainLanes, tapeTailLanes;

    /** Sizes every array to numChannels, resets all states and installs the
        prepare-time designs. Allocates: never call on the audio thread. */
    void prepare (int numChannels, double sampleRate, float outputHpfHz, float outputLpfHz);

    /** Clears every filter's state, keeping the designs. Allocates nothing:
        every design is second order, so the state keeps its size. */
    void resetStates() noexcept;

    /** The arrays in bundle-slot order. */
    std::array<FilterArray*, numBundleSlots> bundleTargets() noexcept;

    /** Installs one design on every channel's filter of an array, sharing it. */
    static void install (FilterArray& filters, const IirCoefficients::Ptr& design) noexcept;

private:
    std::array<FilterArray*, 28> allArrays() noexcept;
};
