#include "ReferenceFilters.h"

#include "GainTable.h"
#include "ReferenceSettings.h"

#include <cmath>

namespace reference
{
namespace
{
using C = juce::dsp::IIR::Coefficients<float>;

float clamp01 (float x)
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

// High- and low-passes as the framework designs them in single precision,
// except above 96 kHz below 1 % of the rate, and wherever rounding put a pole
// on or outside the unit circle (1 + a1 + a2 not above 0). Those are stored
// from the double-precision design: the margin 1 + a1 + a2 is the multiple of
// 2^-24 nearest the design's own, and at least one; the cutoff is the one
// that gives that margin at the same Q, found by bisection; a2 is the float
// nearest that design's a2 for which margin - 1 - a2 is a float too (a1). A
// low-pass's numerator is a quarter, a half and a quarter of the margin; a
// high-pass's is (1 - a1 + a2) / 4 times 1, -2 and 1. The 35 and 50 Hz peaks
// above 96 kHz are stored the same way at their Q and gain, their numerator
// b0, a1, b2 with b0 + b2 = 1 + a2 and b0 - b2 nearest the gain times 1 - a2.
bool stable (const std::array<float, 6>& c)
{
    const double a1 = c[4], a2 = c[5];
    return a2 < 1.0 && 1.0 + a1 + a2 > 0.0 && 1.0 - a1 + a2 > 0.0;
}

/** Of the floats near x for which total - x is a float too, the nearest. */
float nearestLeavingFloat (double x, double total)
{
    auto isFloat = [] (double v) { return (double) (float) v == v; };
    float candidate = (float) x;
    for (int i = 0; i < 3; ++i)
        candidate = std::nextafterf (candidate, -2.0f);
    float best = candidate;
    for (int i = 0; i < 6; ++i, candidate = std::nextafterf (candidate, 2.0f))
        if (isFloat (total - candidate) && (! isFloat (total - best) || std::abs (candidate - x) < std::abs (best - x)))
            best = candidate;
    return best;
}

struct Poles
{
    double margin;
    float a1, a2;
};

/** The stored poles of a family of double designs (frequency in, normalised
    b0 b1 b2 1 a1 a2 out) at hz. */
template <typename DoubleDesign>
Poles exactlyStoredPoles (double fs, float hz, DoubleDesign design)
{
    auto marginAt = [&design] (double f)
    {
        const auto d = design (f);
        return 1.0 + d[4] + d[5];
    };
    const double step = std::ldexp (1.0, -24);
    const double margin = std::max (1.0, std::round (marginAt (hz) / step)) * step;
    double lo = 0.0, hi = 0.25 * fs;
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (marginAt (mid) < margin ? lo : hi) = mid;
    }
    const float a2 = nearestLeavingFloat (design (0.5 * (lo + hi))[5], margin - 1.0);
    return { margin, (float) (margin - 1.0 - a2), a2 };
}

std::array<float, 6> exactlyStored (double fs, float hz, float q, bool lowPass)
{
    const auto [margin, a1, a2] = exactlyStoredPoles (fs, hz, [fs, q] (double f)
                                                      { return juce::dsp::IIR::ArrayCoefficients<double>::makeHighPass (fs, f, q); });
    if (lowPass)
        return { (float) (margin * 0.25), (float) (margin * 0.5), (float) (margin * 0.25), 1.0f, a1, a2 };
    const auto b = (float) ((1.0 - a1 + a2) * 0.25);
    return { b, -2.0f * b, b, 1.0f, a1, a2 };
}

bool exactlyStoredAt (double fs, float hz)
{
    return fs > 96000.0 && hz < 0.01 * fs;
}

Design highPass (double fs, float hz, float q)
{
    auto c = juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (fs, hz, q);
    if (exactlyStoredAt (fs, hz) || ! stable (c))
        c = exactlyStored (fs, hz, q, false);
    return new C (c);
}

Design lowPass (double fs, float hz, float q)
{
    auto c = juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (fs, hz, q);
    if (exactlyStoredAt (fs, hz) || ! stable (c))
        c = exactlyStored (fs, hz, q, true);
    return new C (c);
}

Design lowPeak (double fs, float hz, float q, float gain)
{
    if (! exactlyStoredAt (fs, hz))
        return C::makePeakFilter (fs, hz, q, gain);
    const auto [margin, a1, a2] = exactlyStoredPoles (fs, hz, [fs, q, gain] (double f)
    {
        auto d = juce::dsp::IIR::ArrayCoefficients<double>::makePeakFilter (fs, f, q, gain);
        const double a0 = d[3];
        for (auto& x : d)
            x /= a0;
        return d;
    });
    const double outer = 1.0 + a2;
    const float b2 = nearestLeavingFloat ((outer - gain * (1.0 - (double) a2)) * 0.5, outer);
    return new C (std::array<float, 6> { (float) (outer - b2), a1, b2, 1.0f, a1, a2 });
}

// The 90 Hz depth shelves above 96 kHz likewise: poles at the nearest margin,
// b1 and b2 from the double design (b2 nearest it leaving a float), and the
// numerator summing to the multiple of 2^-24 nearest the gain times the margin.
Design lowShelf (double fs, float hz, float q, float gain)
{
    if (! exactlyStoredAt (fs, hz))
        return C::makeLowShelf (fs, hz, q, gain);
    auto normalisedShelf = [fs, q, gain] (double f)
    {
        auto d = juce::dsp::IIR::ArrayCoefficients<double>::makeLowShelf (fs, f, q, gain);
        const double a0 = d[3];
        for (auto& x : d)
            x /= a0;
        return d;
    };
    const auto [margin, a1, a2] = exactlyStoredPoles (fs, hz, normalisedShelf);
    const auto exact = normalisedShelf (hz);
    const auto b1 = (float) exact[1];
    const double step = std::ldexp (1.0, -24);
    const double outer = std::round ((double) gain * margin / step) * step - b1;
    const float b2 = nearestLeavingFloat (exact[2], outer);
    return new C (std::array<float, 6> { (float) (outer - b2), b1, b2, 1.0f, a1, a2 });
}

template <typename Member>
void setAll (std::vector<ChannelFilters>& channels, Member member, const Design& design)
{
    for (auto& ch : channels)
        (ch.*member).coefficients = design;
}
} // namespace

void Filters::prepare (double fs, int numChannels, float outputHpfHz, float outputLpfHz)
{
    channels.clear();
    channels.resize ((size_t) numChannels); // new filters pass the signal unchanged

    setAll (channels, &ChannelFilters::tiltLowShelfCut, C::makeLowShelf (fs, 550.0f, 0.55f, dbToGain (-6.0f)));
    setAll (channels, &ChannelFilters::tiltHighShelfBoost, C::makeHighShelf (fs, 550.0f, 0.55f, dbToGain (6.0f)));
    setAll (channels, &ChannelFilters::tiltLowShelfBoost, C::makeLowShelf (fs, 550.0f, 0.55f, dbToGain (6.0f)));
    setAll (channels, &ChannelFilters::tiltHighShelfCut, C::makeHighShelf (fs, 550.0f, 0.55f, dbToGain (-6.0f)));
    setAll (channels, &ChannelFilters::clarityBoost, C::makeHighShelf (fs, 4000.0f, 0.45f, dbToGain (12.0f)));
    setAll (channels, &ChannelFilters::clarityCut, C::makeHighShelf (fs, 4000.0f, 0.45f, dbToGain (-12.0f)));
    setAll (channels, &ChannelFilters::punchPresence, C::makePeakFilter (fs, 3500.0f, 0.6f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::tubeMid, C::makePeakFilter (fs, 1500.0f, 0.707f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::warmthAirCut, C::makePeakFilter (fs, 12000.0f, 1.4f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::warmthLowBump, C::makePeakFilter (fs, 35.0f, 0.6f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::antiAliasLowPass, lowPass (fs, std::min ((float) (0.49 * fs), 20000.0f), 0.707f));
    setAll (channels, &ChannelFilters::dcBlocker, highPass (fs, 15.0f, 0.707f));
    setAll (channels, &ChannelFilters::tapeEmphasis, C::makeHighShelf (fs, 7000.0f, 0.707f, dbToGain (2.0f)));
    setAll (channels, &ChannelFilters::tapeDeemphasis, C::makeHighShelf (fs, 7000.0f, 0.707f, dbToGain (-2.0f)));
    setAll (channels, &ChannelFilters::tapeBandSplit, highPass (fs, 700.0f, 0.707f));
    setAll (channels, &ChannelFilters::tapePresence, C::makeHighShelf (fs, 4000.0f, 0.707f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::tapeTopCut, C::makeHighShelf (fs, 10000.0f, 0.707f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::tapeMidBump, C::makePeakFilter (fs, 752.0f, 0.5f, dbToGain (0.0f)));
    setAll (channels, &ChannelFilters::tapeLowBump, C::makePeakFilter (fs, 80.0f, 0.3f, dbToGain (6.0f)));
    setAll (channels, &ChannelFilters::outputHighPass,
            highPass (fs, clampTo (10.0f, 20000.0f, outputHpfHz), 0.707f));
    setAll (channels, &ChannelFilters::outputLowPass,
            lowPass (fs, clampTo (10.0f, (float) (0.49 * fs), outputLpfHz), 0.707f));
    setAll (channels, &ChannelFilters::depthBoost, lowShelf (fs, 90.0f, 0.707f, dbToGain (24.0f)));
    setAll (channels, &ChannelFilters::depthCut, lowShelf (fs, 90.0f, 0.707f, dbToGain (-24.0f)));
    setAll (channels, &ChannelFilters::fetHighPass, highPass (fs, 15.0f, 0.707f));

    tapeDetector.coefficients = highPass (fs, 90.0f, 0.707f);
    tapeDetector.reset();
}

void Filters::install (const DesignInputs& in)
{
    const double fs = in.sampleRate;
    const float emphasisDb = 2.0f * in.tapeDrive + 1.5f;
    setAll (channels, &ChannelFilters::inputHighPass, highPass (fs, in.lowCutHz, in.q));
    setAll (channels, &ChannelFilters::inputLowPass, lowPass (fs, in.highCutHz, 0.707f));
    setAll (channels, &ChannelFilters::outputHighPass, highPass (fs, in.outputHpfHz, 0.707f));
    setAll (channels, &ChannelFilters::outputLowPass,
            lowPass (fs, in.outputLpfHz < 10.0f ? 10.0f : std::min ((float) (0.49 * fs), in.outputLpfHz), 0.707f));
    setAll (channels, &ChannelFilters::punchPresence, C::makePeakFilter (fs, 3500.0f, 0.6f, dbToGain (4.0f * clamp01 (in.punchAmount))));
    setAll (channels, &ChannelFilters::tubeMid,
            C::makePeakFilter (fs, std::min ((float) (0.45 * fs), 1500.0f), 0.707f, dbToGain (4.0f * clamp01 (in.tubeAmount))));
    setAll (channels, &ChannelFilters::tapeHeadBump, lowPeak (fs, 50.0f, 1.0f, dbToGain (4.0f * clamp01 (2.0f * in.tapeAmount))));
    setAll (channels, &ChannelFilters::antiAliasLowPass, lowPass (fs, std::min ((float) (0.49 * fs), 20000.0f), 0.707f));
    setAll (channels, &ChannelFilters::tapeEmphasis, C::makeHighShelf (fs, 9500.0f, 0.707f, dbToGain (emphasisDb)));
    setAll (channels, &ChannelFilters::tapeDeemphasis, C::makeHighShelf (fs, 9500.0f, 0.707f, dbToGain (0.5f - emphasisDb)));
    setAll (channels, &ChannelFilters::tapeBandSplit, highPass (fs, 700.0f, 0.707f));
    setAll (channels, &ChannelFilters::tapeTopCut,
            C::makeHighShelf (fs, std::min ((float) (0.45 * fs), 10000.0f), 0.707f, dbToGain (-4.0f * clamp01 (in.tapeAmount))));
    setAll (channels, &ChannelFilters::tapePresence, C::makeHighShelf (fs, 4000.0f, 0.707f, dbToGain (4.0f * clamp01 (2.0f * in.tapeAmount))));
    setAll (channels, &ChannelFilters::tapeMidBump, C::makePeakFilter (fs, 752.0f, 0.5f, dbToGain (2.0f * clamp01 (2.0f * in.tapeAmount))));
    setAll (channels, &ChannelFilters::warmthAirCut, C::makePeakFilter (fs, 12000.0f, 1.4f, dbToGain (-3.0f * clamp01 (in.warmthAmount))));
    setAll (channels, &ChannelFilters::warmthLowBump,
            lowPeak (fs, 35.0f, 0.6f, dbToGain (2.0f * clamp01 (3.3333333f * in.warmthAmount))));
}

void Filters::installLimiterDetector (double fs, int clipMode)
{
    setAll (channels, &ChannelFilters::limiterDetector, highPass (fs, clipMode == 2 ? 45.0f : 80.0f, 0.707f));
}
} // namespace reference
