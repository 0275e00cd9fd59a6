#pragma once

#include "AutoGain.h"
#include "DriftWalk.h"
#include "EngineSmoothers.h"
#include "FetStage.h"
#include "FilterBank.h"
#include "Limiter.h"
#include "RawParameterValues.h"
#include "Scratch.h"
#include "SubBlockVectors.h"
#include "TapeStage.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Everything the audio engine keeps between sub-blocks. prepareToPlay sizes
    and resets it; afterwards only the audio thread touches it. */
struct AudioEngineState
{
    FilterBank filters;
    EngineSmoothers smoothers;
    SubBlockVectors vectors;
    Scratch scratch;
    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> heldInput; // a sub-block's input as the host gave it, when it held a non-finite sample

    juce::Random random; // randomly seeded: the drift differs per instance
    DriftWalk drift;
    FetStage fet;
    TapeStage tape;
    AutoGain autoGain;
    Limiter limiter;

    int quorHold = 0;
    int flavourHoldLength = 1;
    int lastLimiterMode = -1;
};
