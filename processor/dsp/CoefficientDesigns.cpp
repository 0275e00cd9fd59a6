#include "CoefficientDesigns.h"

#include "../GainTable.h"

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

/** The nearest float at or above x. */
float roundedUp (double x) noexcept
{
    const auto f = (float) x;
    return (double) f < x ? std::nextafter (f, std::numeric_limits<float>::infinity()) : f;
}

/** A design made in double precision, stored with a1 and a2 rounded up: the
    margin 1 + a1 + a2 only grows, and a2 stays below 1 for the low cutoffs
    that need this. */
std::array<float, 6> storedTowardStability (const std::array<double, 6>& d) noexcept
{
    return { (float) d[0], (float) d[1], (float) d[2], 1.0f, roundedUp (d[4]), roundedUp (d[5]) };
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
        Designs::makePeakFilter (fs, 50.0f, 1.0f, dbToGain (4.0f * clamp01 (2.0f * tapeAmount))),
        Designs::makeLowPass (fs, std::min (limit49, 20000.0f), 0.707f),
        Designs::makeHighShelf (fs, belowNyquist (9500.0f), 0.707f, dbToGain (emphasisDb)),
        Designs::makeHighShelf (fs, belowNyquist (9500.0f), 0.707f, dbToGain (0.5f - emphasisDb)),
        Designs::makeHighPass (fs, belowNyquist (700.0f), 0.707f),
        Designs::makeHighShelf (fs, std::min (limit45, 10000.0f), 0.707f, dbToGain (-4.0f * clamp01 (tapeAmount))),
        Designs::makeHighShelf (fs, belowNyquist (4000.0f), 0.707f, dbToGain (4.0f * clamp01 (2.0f * tapeAmount))),
        Designs::makePeakFilter (fs, std::min (limit45, 752.0f), 0.5f, dbToGain (2.0f * clamp01 (2.0f * tapeAmount))),
        Designs::makePeakFilter (fs, belowNyquist (12000.0f), 1.4f, dbToGain (-3.0f * clamp01 (warmthAmount))),
        Designs::makePeakFilter (fs, 35.0f, 0.6f, dbToGain (2.0f * clamp01 (3.3333333f * warmthAmount))),
    };
}
} // namespace

std::array<float, 6> StableArrayDesigns::makeHighPass (double sampleRate, float frequency, float q)
{
    const auto design = ArrayCoefficients<float>::makeHighPass (sampleRate, frequency, q);
    if (polesInside (design))
        return design;
    return storedTowardStability (ArrayCoefficients<double>::makeHighPass (sampleRate, frequency, q));
}

std::array<float, 6> StableArrayDesigns::makeLowPass (double sampleRate, float frequency, float q)
{
    const auto design = ArrayCoefficients<float>::makeLowPass (sampleRate, frequency, q);
    if (polesInside (design))
        return design;
    auto stored = storedTowardStability (ArrayCoefficients<double>::makeLowPass (sampleRate, frequency, q));
    // Unit gain at DC: b0 + b1 + b2 = 1 + a1 + a2. That sum of the stored
    // floats is exact near z = 1 and small enough that a quarter of it is a
    // float too.
    const auto quarterMargin = (float) ((1.0 + (double) stored[4] + (double) stored[5]) / 4.0);
    stored[0] = stored[2] = quarterMargin;
    stored[1] = 2.0f * quarterMargin;
    return stored;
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
