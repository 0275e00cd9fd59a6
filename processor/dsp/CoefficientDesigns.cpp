#include "CoefficientDesigns.h"

#include "../GainTable.h"

namespace
{
using Coeffs = IirCoefficients;

float clamp01 (float x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, x);
}

/** The sixteen designs as the framework's array designs give them (b0 b1 b2
    a0 a1 a2), before they are normalised into coefficient sets. */
std::array<std::array<float, 6>, numBundleSlots> designValues (const CoeffParams& p)
{
    const auto& [sampleRate, lowCutHz, highCutHz, outputHpfHz, outputLpfHz, tapeDrive, tapeAmount, tubeAmount,
                 punchAmount, warmthAmount, q] = p;
    using Designs = juce::dsp::IIR::ArrayCoefficients<float>;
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
