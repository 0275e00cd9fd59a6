/*
 * Measures the rendered audio one channel at a time and prints each channel's peak and RMS in
 * dBFS. It then prints the peak of the whole render, taken as the largest channel peak, and warns
 * when that peak is above full scale. Samples that are NaN or infinite are counted apart from the
 * rest, so that one bad sample cannot turn every level into NaN.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// The levels of the finite samples; NaN and infinite samples are counted
// apart, as no level describes them.
struct Levels
{
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    int finite = 0;
    int nonFinite = 0;

    // A channel with no finite samples reports an RMS of 0, which prints as the -100 dB floor.
    float rms() const { return finite > 0 ? (float) std::sqrt (sumOfSquares / finite) : 0.0f; }
};

Levels measure (const float* samples, int numSamples)
{
    Levels levels;
    for (int i = 0; i < numSamples; ++i)
    {
        if (! std::isfinite (samples[i]))
        {
            ++levels.nonFinite;
            continue;
        }
        levels.peak = std::max (levels.peak, std::abs (samples[i]));
        // Squares are summed in double so that a long render of many small samples still adds up
        // precisely.
        levels.sumOfSquares += (double) samples[i] * samples[i];
        ++levels.finite;
    }
    return levels;
}

// Silence has no finite decibel value, so it prints as -100 dBFS.
float toDb (float gain) { return juce::Decibels::gainToDecibels (gain, -100.0f); }

juce::String nonFiniteNote (int count)
{
    return juce::String (count) + (count == 1 ? " non-finite sample" : " non-finite samples") + " (NaN or infinity)";
}
} // namespace

void reportLevels (const juce::AudioBuffer<float>& audio)
{
    float peak = 0.0f;
    int nonFinite = 0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const auto levels = measure (audio.getReadPointer (ch), audio.getNumSamples());
        peak = std::max (peak, levels.peak);
        nonFinite += levels.nonFinite;
        std::cout << "channel " << ch << ": peak " << toDb (levels.peak) << " dBFS, rms " << toDb (levels.rms()) << " dBFS";
        if (levels.nonFinite > 0)
            std::cout << " of the finite samples, and " << nonFiniteNote (levels.nonFinite);
        std::cout << "\n";
    }
    if (nonFinite > 0)
        std::cout << "output level (whole render): " << nonFiniteNote (nonFinite) << "; the finite ones peak at " << toDb (peak) << " dBFS\n";
    else
        std::cout << "output level (whole render): peak " << toDb (peak) << " dBFS\n";
    // A peak above 1.0 is above 0 dBFS; a peak of 2.0, for example, prints as about +6.02 dBFS.
    // The level is always positive here, so no floor is needed.
    if (peak > 1.0f)
        std::cout << "warning: the output exceeds full scale (peak " << juce::Decibels::gainToDecibels (peak)
                  << " dBFS); the 32-bit float WAV keeps it unclipped\n";
}
