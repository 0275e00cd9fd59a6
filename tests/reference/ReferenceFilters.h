#pragma once

// Every filter of the reference chain, one set per channel, with the designs
// made from the two design tables: the ones installed at preparation and the
// sixteen that follow the coefficient inputs.

#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace reference
{
using Filter = juce::dsp::IIR::Filter<float>;
using Design = juce::dsp::IIR::Coefficients<float>::Ptr;

/** The eleven values the parameter-dependent designs follow. */
struct DesignInputs
{
    float sampleRate, lowCutHz, highCutHz, outputHpfHz, outputLpfHz, tapeDrive, tapeAmount, tubeAmount,
        punchAmount, warmthAmount, q;
};

struct ChannelFilters
{
    Filter inputHighPass, inputLowPass;
    Filter tiltLowShelfCut, tiltHighShelfBoost, tiltLowShelfBoost, tiltHighShelfCut, clarityBoost, clarityCut;
    Filter fetHighPass, tubeMid;
    Filter tapeEmphasis, tapeBandSplit, tapeDeemphasis, tapePresence, tapeMidBump, tapeTopCut, tapeHeadBump, tapeLowBump;
    Filter punchPresence, warmthAirCut, warmthLowBump, depthBoost, depthCut;
    Filter outputHighPass, outputLowPass, antiAliasLowPass, dcBlocker;
    Filter limiterDetector;
};

struct Filters
{
    std::vector<ChannelFilters> channels;
    Filter tapeDetector; // one filter for the channel mix

    /** Fresh filters with the preparation designs (where there is one). */
    void prepare (double sampleRate, int numChannels, float outputHpfHz, float outputLpfHz);

    /** The sixteen designs that follow the coefficient inputs, on every channel. */
    void install (const DesignInputs& in);

    /** The limiter detector's high-pass for a limiter mode. */
    void installLimiterDetector (double sampleRate, int clipMode);
};
} // namespace reference
