/*
 * Prepares a filter bank, per-sample parameter vectors and scratch space for a 512-sample block at
 * 48 kHz, so a stage can run without a processor.
 */
#pragma once

// A prepared filter bank and per-sample values for testing stages without a
// processor.

#include "dsp/FilterBank.h"
#include "dsp/Scratch.h"
#include "dsp/SubBlockVectors.h"

#include <cmath>
#include <vector>

struct StageFixture
{
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 512;

    StageFixture()
    {
        filters.prepare (2, rate, 10.0f, 20000.0f);
        vectors.resize (blockSize);
        scratch.resize (blockSize);
        // Each of these vectors starts at 1.0 for the whole block; the others keep whatever resize
        // left in them.
        setAll (vectors.inputGain, 1.0f);
        setAll (vectors.outputGain, 1.0f);
        setAll (vectors.driveInGain, 1.0f);
        setAll (vectors.driveOutGain, 1.0f);
        setAll (vectors.modeLevelGain, 1.0f);
        setAll (vectors.quorFlag, 1.0f);
        setAll (vectors.globalMix, 1.0f);
        setAll (vectors.bypass, 1.0f);
    }

    // Parameter values read from sample 0 of the vectors.
    SampleValues values() const { return vectors.from (0); }

    static void setAll (std::vector<float>& v, float value) { std::fill (v.begin(), v.end(), value); }

    // Sample n is taken at time n plus offset, so sine (a, hz, 512, 512) continues the phase where
    // sine (a, hz) ended.
    static std::vector<float> sine (float amplitude, double hz, int length = blockSize, int offset = 0)
    {
        std::vector<float> out ((size_t) length);
        for (int n = 0; n < length; ++n)
            out[(size_t) n] = amplitude * (float) std::sin (2.0 * 3.14159265358979 * hz * (n + offset) / rate);
        return out;
    }

    FilterBank filters;
    SubBlockVectors vectors;
    Scratch scratch;
};
