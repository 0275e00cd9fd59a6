#pragma once

#include "FilterBank.h"
#include "Scratch.h"
#include "SubBlockVectors.h"

#include <vector>

/** FET: a fast 4:1 compressor on the tenfold signal (threshold -20 dB, gain
    moved in straight 8-sample steps and smoothed over 2 ms) into a soft clip.
    Runs while its hold lasts; when it stops its state is simply kept. */
class FetStage final
{
public:
    void prepare (int numChannels, double sampleRate);

    /** Clears the compressor's per-channel state; the hold is kept. */
    void resetState() noexcept;

    /** Puts the FET high-pass's state where silence at the given QUORTER flag
        leaves it, so that silence in gives silence out from the first
        sample. Outside QUORTER that state is zero. Real-time safe. */
    void startHighPassAtRest (FilterBank& filters, float quorter) noexcept;

    /** Runs the stage in place over a run of samples of every channel (one or two). */
    void process (float* const* y, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                  Scratch& scratch) noexcept;

    int hold = 0;

private:
    struct ChannelState
    {
        float level = 0.0f;
        float gain = 1.0f;
        float previousStep = 1.0f;
        float targetStep = 1.0f;
        int stepCounter = 0;
    };

    /** The gain of the next sample's step; every eighth sample a new step
        starts, towards the target for the level. The target is worked out of
        line and from values, so the loop keeps the state in registers. */
    static float nextStepGain (ChannelState& st) noexcept;
    static float stepTarget (float level) noexcept;
    void compress (const float* const* y, float* const* gains, int numChannels, int numSamples,
                   const SampleValues& v) noexcept;

    std::vector<ChannelState> channels;
    float attack = 0.0f, release = 0.0f, cleanRelease = 0.0f, gainStep = 0.0f;
};
