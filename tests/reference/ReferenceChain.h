#pragma once

// A plain rendering of the whole processing chain, written for clarity rather
// than speed: one sub-block frame, then one sample at a time through every
// stage in turn. The tests compare the processor's engine with it.

#include "ReferenceDynamics.h"
#include "ReferenceFet.h"
#include "ReferenceFilters.h"
#include "ReferenceInputs.h"
#include "ReferenceSettings.h"
#include "ReferenceTape.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace reference
{
class Chain
{
public:
    /** Resets everything for the rate and channel count; s are the parameter
        values at this moment. The designs that follow the coefficient inputs
        arrive with the first sub-block. */
    void prepare (double sampleRate, int numChannels, int maxBlockSize, const Settings& s);

    /** The drift walk's random sequence. */
    void seedDrift (juce::int64 seed) { random.setSeed (seed); }

    /** One sub-block of at most the prepared size, in place. A design request
        made here is installed at the start of the next sub-block, as a prompt
        coefficient builder delivers it. */
    void processSubBlock (float* const* x, int numSamples, const Settings& s);

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void setTargets (const Settings& s, bool jump);
    void fillInputs (int numSamples);
    /** The cut frequencies step from the inputs of the designs in use, further
        the longer those have been in use. */
    void offerDesignInputs (DesignInputs in, int numSamples);
    void processSample (float* const* x, int n, const Settings& s, bool autoGainRuns);

    double rate = 44100.0;
    int channels = 0;
    Filters filters;

    Smoother globalMix, modeLevelDb, quorFlag, quorterFlag, cleanFlag, driveInDb, driveOutDb, tube, tape, fet, punch,
        quor, warmth, inputGain, outputGain, depthDb, toneDb, clarity, tapeGate, bypass;
    Smoother lowCut, highCut, outputHpf, outputLpf, tapeBlock, tapeDriveBlock, tubeBlock, punchBlock, warmthBlock;

    std::vector<SampleInputs> inputs;
    juce::AudioBuffer<float> dry;

    juce::Random random;
    float walk = 0.0f, drift = 0.0f, driftDecay = 0.0f;

    std::vector<Fet> fetStates;
    float fetAttack = 0.0f, fetRelease = 0.0f, fetCleanRelease = 0.0f, fetSmoothing = 0.0f;
    int fetHold = 0, quorHold = 0, holdLength = 1;

    Tape tapeStage;
    float tapeDrive = 0.0f;

    AutoGain autoGain;
    std::vector<Limiter> limiters;
    int lastLimiterMode = -1;
    float limiterRecovery = 0.0f, limiterAttack = 0.0f, limiterRelease = 0.0f, limiterShare = 0.0f;

    DesignInputs lastPosted{}, inUse{};
    std::array<bool, 4> lastLimited {}; // the cut frequencies the last request held short of their settings
    juce::int64 samplesInUse = 0;
    bool designPending = false;
};
} // namespace reference
