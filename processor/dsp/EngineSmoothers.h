#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>

using LinearSmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

/** The engine's smoothed values. Per-sample smoothers feed the sub-block
    vectors; block smoothers are advanced once per sub-block and feed the
    coefficient builder and the tape drive. */
struct EngineSmoothers
{
    // Per sample.
    LinearSmoother globalMix, modeLevelDb, quorFlag, quorterFlag, cleanFlag, driveInDb, driveOutDb, tubeAmount,
        tapeAmount, fetAmount, punchAmount, quorAmount, warmthAmount, inputGain, outputGain, depthDb, toneDb,
        clarity, tapeGate, bypass;

    // Per sub-block.
    LinearSmoother lowCutHz, highCutHz, outputHpfHz, outputLpfHz, tapeAmountBlock, tapeDriveBlock,
        tubeAmountBlock, punchAmountBlock, warmthAmountBlock;

    /** Sets each ramp length for the sample rate (a ramp of T ms is
        floor(T/1000 x rate) steps). */
    void setRamps (double sampleRate)
    {
        for (auto& [smoother, ms] : ramps())
            smoother->reset (sampleRate, ms / 1000.0);
    }

private:
    std::vector<std::pair<LinearSmoother*, double>> ramps()
    {
        return { { &globalMix, 20.0 },        { &modeLevelDb, 30.0 },      { &quorFlag, 23.0 },
                 { &quorterFlag, 23.0 },      { &cleanFlag, 23.0 },        { &driveInDb, 23.0 },
                 { &driveOutDb, 23.0 },       { &tubeAmount, 20.0 },       { &tapeAmount, 50.0 },
                 { &fetAmount, 20.0 },        { &punchAmount, 20.0 },      { &quorAmount, 20.0 },
                 { &warmthAmount, 20.0 },     { &inputGain, 12.0 },        { &outputGain, 12.0 },
                 { &depthDb, 12.0 },          { &toneDb, 12.0 },           { &clarity, 20.0 },
                 { &tapeGate, 50.0 },         { &bypass, 30.0 },           { &lowCutHz, 100.0 },
                 { &highCutHz, 12.0 },        { &outputHpfHz, 100.0 },     { &outputLpfHz, 12.0 },
                 { &tapeAmountBlock, 90.0 },  { &tapeDriveBlock, 90.0 },   { &tubeAmountBlock, 90.0 },
                 { &punchAmountBlock, 90.0 }, { &warmthAmountBlock, 90.0 } };
    }
};
