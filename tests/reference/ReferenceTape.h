#pragma once

#include "ReferenceFilters.h"
#include "ReferenceInputs.h"

#include <array>
#include <vector>

namespace reference
{
/** TAPE over all channels: the linked compressor, pre-saturation, emphasis
    around the asymmetric saturator, softening above 700 Hz, the tonal curve,
    the level-dependent loss of highs and the gate. */
struct Tape
{
    void prepare (double sampleRate, int numChannels, float tapeAmount);

    /** Once per sub-block: the gate from the raw amount; returns the gate
        smoother's target. */
    float updateGate (float rawAmount, int numSamples);

    /** Sample n of every channel, in place; drive is D, drift is d. */
    void process (float* const* x, int n, int numChannels, Filters& filters, const SampleInputs& in, float drive,
                  float drift);

    bool gateOn = false;
    int hold = 0, holdLength = 1;
    float envelope = 0.0f, gainReduction = 0.0f;
    float attack = 0.0f, fastRelease = 0.0f, slowRelease = 0.0f;
    float lossRise = 0.0f, lossFall = 0.0f;
    std::array<float, 257> table {};
    std::vector<float> lossEnvelope, lowPass;
};
} // namespace reference
