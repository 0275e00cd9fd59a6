#pragma once

#include "ReferenceFilters.h"
#include "ReferenceSettings.h"

#include <vector>

namespace reference
{
/** Auto gain: mean squares of the dry and processed peaks, a gliding matching
    gain, a peak guard, and the settings signature that decides the fast glide. */
struct AutoGain
{
    void prepare (double sampleRate, const Settings& s);
    void updateSignature (const Settings& s);
    bool runs (bool on) const;
    /** The gain for one sample; a is the dry peak, b the processed peak. */
    float gainFor (float a, float b, bool on);
    void countDown (int numSamples);

    double rate = 44100.0;
    float inMS = 0.0f, outMS = 0.0f, enable = 0.0f, matching = 1.0f, target = 1.0f, dryPeak = 0.0f, wetPeak = 0.0f,
          guard = 1.0f;
    bool gate = false;
    int holdA = 0, holdB = 0;
    double signature = 0.0;
    float previousInputGain = 0.0f;
    bool previousOn = false;
    float ms6 = 0, ms100 = 0, pk1_5 = 0, pk80 = 0, glide22 = 0, glide34 = 0, glide4 = 0, guard12 = 0, guard120 = 0,
          enable20 = 0, lo = 0, hi = 0, onLevel = 0, offLevel = 0, plus3 = 0;
};

/** The output limiter of one channel. */
struct Limiter
{
    float gain = 1.0f, envelope = 0.0f;
    float process (float x, Filter& detector, float w, float attack, float release, float recovery);
};
} // namespace reference
