#include "CoefficientDesigns.h"

#include "../GainTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Coeffs = IirCoefficients;

float clamp01 (float x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, x);
}

/** Whether the stored denominator 1 + a1 z^-1 + a2 z^-2 has both poles strictly
    inside the unit circle (the stability triangle). Near z = 1, where it
    matters, the sums of the stored floats are exact in double precision. */
bool polesInside (const std::array<float, 6>& design) noexcept
{
    const double a1 = design[4], a2 = design[5];
    return a2 < 1.0 && 1.0 + a1 + a2 > 0.0 && 1.0 - a1 + a2 > 0.0;
}

/** Above 96 kHz the framework's single-precision designs of low cutoffs stray
    far from their settings (in cutoff and, for low-passes and peaks, in gain
    at DC), so every high- and low-pass and every low peak below 1 % of the
    rate is stored from the exact design instead. At 96 kHz and below the
    framework's designs stand. */
bool storedFromExactDesign (double sampleRate, float frequency) noexcept
{
    return sampleRate > 96000.0 && frequency < 0.01 * sampleRate;
}

/** One step of the stored margin 1 + a1 + a2 at low cutoffs: there a1 lies in
    [-2, -1) and a2 in [0.5, 1), multiples of 2^-23 and 2^-24, so the margin is
    a multiple of 2^-24 and no positive margin below that can be stored. */
constexpr double marginStep = 1.0 / 16777216.0;

/** The margin of the exact second-order high- or low-pass (both share their
    poles): 4 t^2 / (1 + t / q + t^2), with t = tan (pi f / fs). */
double exactMargin (double t, double q) noexcept
{
    return 4.0 * t * t / (1.0 + t / q + t * t);
}

/** The t = tan (pi f / fs) at which the design of quality q has margin m: the
    positive root of (4 - m) t^2 - (m / q) t - m = 0. */
double tanAtMargin (double m, double q) noexcept
{
    const double b = m / q;
    return (b + std::sqrt (b * b + 4.0 * (4.0 - m) * m)) / (2.0 * (4.0 - m));
}

/** Of the floats x for which total - x is a float as well, the one nearest
    target: so that two stored coefficients add up to total exactly. */
float nearestFloatLeavingFloat (double target, double total) noexcept
{
    const auto fits = [total] (float x)
    {
        const double rest = total - x;
        return (double) (float) rest == rest;
    };
    constexpr auto inf = std::numeric_limits<float>::infinity();
    auto below = (float) target;
    if ((double) below > target)
        below = std::nextafter (below, -inf);
    auto above = std::nextafter (below, inf);
    while (! fits (below))
        below = std::nextafter (below, -inf);
    while (! fits (above))
        above = std::nextafter (above, inf);
    return target - below <= above - target ? below : above;
}

/** A stored denominator 1 + a1 z^-1 + a2 z^-2 whose margin 1 + a1 + a2 is
    exactly a multiple of the step. */
struct StoredPoles
{
    double margin;
    float a1, a2;
};

/** tan (pi f / fs), the bilinear transform's prewarped cutoff. */
double prewarped (double sampleRate, float frequency) noexcept
{
    return std::tan (juce::MathConstants<double>::pi * frequency / sampleRate);
}

/** The poles of the exact high- or low-pass of quality q at t = tan (pi f / fs), stored with their
    margin at the positive multiple of a step nearest the exact one: the poles
    of the setting's quality at the cutoff that margin stores, which lies above
    the setting where the margin had to be raised to one step, never sharper.
    a2 is the one nearest that design's own for which a1 makes the margin. */
StoredPoles polesAtNearestMargin (double prewarpedCutoff, double q) noexcept
{
    const double wanted = exactMargin (prewarpedCutoff, q);
    const double margin = std::max (1.0, std::round (wanted / marginStep)) * marginStep;
    const double t = tanAtMargin (margin, q);
    const float a2 = nearestFloatLeavingFloat (1.0 - 2.0 * t / q / (1.0 + t / q + t * t), margin - 1.0);
    return { margin, (float) (margin - 1.0 - a2), a2 };
}

/** The exact pass at the nearest storable margin. A low-pass takes its
    numerator from the stored denominator, so its gain at DC is exactly 1; a
    high-pass keeps its numerator's exact zero at DC. */
std::array<float, 6> passAtNearestMargin (double sampleRate, float frequency, float q, bool lowPass) noexcept
{
    const auto [margin, a1, a2] = polesAtNearestMargin (prewarped (sampleRate, frequency), q);
    if (lowPass)
        return { (float) (margin / 4.0), (float) (margin / 2.0), (float) (margin / 4.0), 1.0f, a1, a2 };
    const auto b0 = (float) ((1.0 - a1 + a2) / 4.0);
    return { b0, -2.0f * b0, b0, 1.0f, a1, a2 };
}

/** The exact peak at the nearest storable margin. Its poles are those of a
    pass whose quality is the peak's times the square root of its gain. Its
    numerator shares a1, and b0 + b2 = 1 + a2 exactly, so its gain at DC is
    exactly 1; b0 - b2 is the gain times 1 - a2, as in the exact design. */
std::array<float, 6> peakAtNearestMargin (double sampleRate, float frequency, float q, float gainFactor) noexcept
{
    const double gain = gainFactor;
    const auto [margin, a1, a2] = polesAtNearestMargin (prewarped (sampleRate, frequency), q * std::sqrt (gain));
    const double outer = 1.0 + a2;
    const float b2 = nearestFloatLeavingFloat ((outer - gain * (1.0 - a2)) / 2.0, outer);
    return { (float) (outer - b2), a1, b2, 1.0f, a1, a2 };
}

/** The exact low shelf at the nearest storable margin. Its poles are those of
    a pass of the shelf's quality at t divided by the fourth root of its gain.
    Its numerator sums to the step nearest the gain times the margin, so its
    gain at DC is the stored one to within a step of the margin; b1 and b2 are
    the exact design's, b0 nearest it, and the gain at the Nyquist frequency 1. */
std::array<float, 6> lowShelfAtNearestMargin (double sampleRate, float frequency, float q, float gainFactor) noexcept
{
    const double gain = gainFactor, t = prewarped (sampleRate, frequency);
    const double root = std::sqrt (gain), rootOfRoot = std::sqrt (root);
    const auto [margin, a1, a2] = polesAtNearestMargin (t / rootOfRoot, q);
    const double a0 = root + rootOfRoot * t / q + t * t;
    const auto b1 = (float) (2.0 * root * (root * t * t - 1.0) / a0);
    const double outer = std::round (gain * margin / marginStep) * marginStep - b1;
    const float b2 = nearestFloatLeavingFloat (root * (1.0 - rootOfRoot * t / q + root * t * t) / a0, outer);
    return { (float) (outer - b2), b1, b2, 1.0f, a1, a2 };
}

/** A high- or low-pass as the framework designs it, unless it lies where the
    exact design is stored, or the framework's rounding left a pole on or
    outside the unit circle. */
std::array<float, 6> passDesign (double sampleRate, float frequency, float q, bool lowPass)
{
    using Framework = juce::dsp::IIR::ArrayCoefficients<float>;
    if (! storedFromExactDesign (sampleRate, frequency))
    {
        const auto design = lowPass ? Framework::makeLowPass (sampleRate, frequency, q)
                                    : Framework::makeHighPass (sampleRate, frequency, q);
        if (polesInside (design))
            return design;
    }
    return passAtNearestMargin (sampleRate, frequency, q, lowPass);
}

/** The sixteen designs as the stable array designs give them (b0 b1 b2
    a0 a1 a2), before they are normalised into coefficient sets. */
std::array<std::array<float, 6>, numBundleSlots> designValues (const CoeffParams& p)
{
    const auto& [sampleRate, lowCutHz, highCutHz, outputHpfHz, outputLpfHz, tapeDrive, tapeAmount, tubeAmount,
                 punchAmount, warmthAmount, q] = p;
    using Designs = StableArrayDesigns;
    const double fs = sampleRate;
    const auto limit49 = (float) (0.49 * fs);
    const auto limit45 = (float) (0.45 * fs);
    auto belowNyquist = [limit49] (float hz) { return std::min (hz, limit49); };
    const float emphasisDb = 2.0f * tapeDrive + 1.5f;

    return {
        Designs::makeHighPass (fs, belowNyquist (lowCutHz), q),
        Designs::makeLowPass (fs, belowNyquist (highCutHz), 0.707f),
        Designs::makeHighPass (fs, belowNyquist (outputHpfHz), 0.707f),
        Designs::makeLowPass (fs, outputLpfHz < 10.0f ? 10.0f : std::min (limit49, outputLpfHz), 0.707f),
        Designs::makePeakFilter (fs, belowNyquist (3500.0f), 0.6f, dbToGain (4.0f * clamp01 (punchAmount))),
        Designs::makePeakFilter (fs, std::min (limit45, 1500.0f), 0.707f, dbToGain (4.0f * clamp01 (tubeAmount))),
        Designs::makeLowPeakFilter (fs, 50.0f, 1.0f, dbToGain (4.0f * clamp01 (2.0f * tapeAmount))),
        Designs::makeLowPass (fs, std::min (limit49, 20000.0f), 0.707f),
        Designs::makeHighShelf (fs, belowNyquist (9500.0f), 0.707f, dbToGain (emphasisDb)),
        Designs::makeHighShelf (fs, belowNyquist (9500.0f), 0.707f, dbToGain (0.5f - emphasisDb)),
        Designs::makeHighPass (fs, belowNyquist (700.0f), 0.707f),
        Designs::makeHighShelf (fs, std::min (limit45, 10000.0f), 0.707f, dbToGain (-4.0f * clamp01 (tapeAmount))),
        Designs::makeHighShelf (fs, belowNyquist (4000.0f), 0.707f, dbToGain (4.0f * clamp01 (2.0f * tapeAmount))),
        Designs::makePeakFilter (fs, std::min (limit45, 752.0f), 0.5f, dbToGain (2.0f * clamp01 (2.0f * tapeAmount))),
        Designs::makePeakFilter (fs, belowNyquist (12000.0f), 1.4f, dbToGain (-3.0f * clamp01 (warmthAmount))),
        Designs::makeLowPeakFilter (fs, 35.0f, 0.6f, dbToGain (2.0f * clamp01 (3.3333333f * warmthAmount))),
    };
}
} // namespace

std::array<float, 6> StableArrayDesigns::makeHighPass (double sampleRate, float frequency, float q)
{
    return passDesign (sampleRate, frequency, q, false);
}

std::array<float, 6> StableArrayDesigns::makeLowPass (double sampleRate, float frequency, float q)
{
    return passDesign (sampleRate, frequency, q, true);
}

std::array<float, 6> StableArrayDesigns::makeLowPeakFilter (double sampleRate, float frequency, float q, float gainFactor)
{
    if (storedFromExactDesign (sampleRate, frequency))
        return peakAtNearestMargin (sampleRate, frequency, q, gainFactor);
    return makePeakFilter (sampleRate, frequency, q, gainFactor);
}

std::array<float, 6> StableArrayDesigns::makeLowShelf (double sampleRate, float frequency, float q, float gainFactor)
{
    if (storedFromExactDesign (sampleRate, frequency))
        return lowShelfAtNearestMargin (sampleRate, frequency, q, gainFactor);
    return juce::dsp::IIR::ArrayCoefficients<float>::makeLowShelf (sampleRate, frequency, q, gainFactor);
}

std::array<IirCoefficients::Ptr, numBundleSlots> designCoefficientBundle (const CoeffParams& p)
{
    const auto values = designValues (p);
    std::array<IirCoefficients::Ptr, numBundleSlots> designs;
    for (size_t slot = 0; slot < designs.size(); ++slot)
        designs[slot] = new Coeffs (values[slot]);
    return designs;
}

void redesignCoefficientBundle (const std::array<IirCoefficients::Ptr, numBundleSlots>& designs, const CoeffParams& p)
{
    const auto values = designValues (p);
    for (size_t slot = 0; slot < designs.size(); ++slot)
        *designs[slot] = values[slot];
}
