#pragma once

// The per-sample values of a sub-block, as the smoothers give them.

namespace reference
{
struct SampleInputs
{
    float inputGain, outputGain, tube, tape, fet, punch, quor, warmth, clarity, tapeGate, globalMix, bypass,
        modeLevelGain, quorFlag, quorterFlag, cleanFlag, driveInGain, driveOutGain, toneDb, depthDb;
};
} // namespace reference
