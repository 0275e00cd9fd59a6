#include "CoefficientDesigns.h"

#include "../GainTable.h"

namespace
{
using Coeffs = IirCoefficients;

float clamp01 (float x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, x);
}
} // namespace

std::array<IirCoefficients::Ptr, numBundleSlots> designCoefficientBundle (
    float sampleRate, float lowCutHz, float highCutHz, float outputHpfHz, float outputLpfHz, float tapeDrive,
    float tapeAmount, float tubeAmount, float punchAmount, float warmthAmount, float q)
{
    const double fs = sampleRate;
    const auto limit49 = (float) (0.49 * fs);
    const auto limit45 = (float) (0.45 * fs);
    auto belowNyquist = [limit49] (float hz) { return std::min (hz, limit49); };
    const float emphasisDb = 2.0f * tapeDrive + 1.5f;

    return {
        Coeffs::makeHighPass (fs, belowNyquist (lowCutHz), q),
        Coeffs::makeLowPass (fs, belowNyquist (highCutHz), 0.707f),
        Coeffs::makeHighPass (fs, belowNyquist (outputHpfHz), 0.707f),
        Coeffs::makeLowPass (fs, outputLpfHz < 10.0f ? 10.0f : std::min (limit49, outputLpfHz), 0.707f),
        Coeffs::makePeakFilter (fs, belowNyquist (3500.0f), 0.6f, dbToGain (4.0f * clamp01 (punchAmount))),
        Coeffs::makePeakFilter (fs, std::min (limit45, 1500.0f), 0.707f, dbToGain (4.0f * clamp01 (tubeAmount))),
        Coeffs::makePeakFilter (fs, 50.0f, 1.0f, dbToGain (4.0f * clamp01 (2.0f * tapeAmount))),
        Coeffs::makeLowPass (fs, std::min (limit49, 20000.0f), 0.707f),
        Coeffs::makeHighShelf (fs, belowNyquist (9500.0f), 0.707f, dbToGain (emphasisDb)),
        Coeffs::makeHighShelf (fs, belowNyquist (9500.0f), 0.707f, dbToGain (0.5f - emphasisDb)),
        Coeffs::makeHighPass (fs, belowNyquist (700.0f), 0.707f),
        Coeffs::makeHighShelf (fs, std::min (limit45, 10000.0f), 0.707f, dbToGain (-4.0f * clamp01 (tapeAmount))),
        Coeffs::makeHighShelf (fs, belowNyquist (4000.0f), 0.707f, dbToGain (4.0f * clamp01 (2.0f * tapeAmount))),
        Coeffs::makePeakFilter (fs, std::min (limit45, 752.0f), 0.5f, dbToGain (2.0f * clamp01 (2.0f * tapeAmount))),
        Coeffs::makePeakFilter (fs, belowNyquist (12000.0f), 1.4f, dbToGain (-3.0f * clamp01 (warmthAmount))),
        Coeffs::makePeakFilter (fs, 35.0f, 0.6f, dbToGain (2.0f * clamp01 (3.3333333f * warmthAmount))),
    };
}
