#pragma once

#include "RawParameterValues.h"
#include "SubBlockVectors.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Automatic gain compensation: glides a matching gain towards the ratio of the
    dry and processed mean-square levels, with a peak guard. A signature of the
    settings decides when to glide fast, so a settings change is matched quickly. */
class AutoGain final
{
public:
    /** Resets the state and makes the rate's coefficients; raw gives the
        starting input gain and switch state. */
    void prepare (int maxBlockSize, double sampleRate, const RawParameterValues& raw);

    /** The state prepare leaves, for the settings in raw: levels and gains
        reset, holds 0, no stored signature, raw's input gain and switch. */
    void start (const RawParameterValues& raw) noexcept;

    /** Clears the level followers, the gate and the gains; the holds and the
        settings signature are kept. */
    void resetState() noexcept;

    /** Whether every level follower and gain is finite. A huge input sample
        can overflow the squared levels without making the output non-finite. */
    bool hasFiniteState() const noexcept;

    /** Once per sub-block, before the drift: updates the settings signature and
        the two glide holds. */
    void updateSignature (const RawParameterValues& raw) noexcept;

    /** Whether the stage runs in this sub-block: while it is on or still
        gliding back to unity. Decided once per sub-block. */
    bool isActive (bool autoGainOn) const noexcept;

    /** Runs the stage over a run of samples of every channel; dry holds the
        same run of the unprocessed input. */
    void process (float* const* wet, const float* const* dry, int numChannels, int numSamples,
                  const SampleValues& v, bool autoGainOn) noexcept;

    /** Counts both holds down by the sub-block length. */
    void countDownHolds (int numSamples) noexcept;

    float getMatchingGain() const noexcept { return followers.matchingGain; }
    float getGuard() const noexcept { return followers.guard; }
    int getHoldA() const noexcept { return holdA; }
    int getHoldB() const noexcept { return holdB; }

    /** +0.5 dB applied whenever auto gain is switched on. */
    static constexpr float onLift = 1.0592537f;

private:
    /** The state that changes from sample to sample; the sample loop keeps a
        copy in locals, so its stores to the gains cannot force the state
        through memory. */
    struct Followers
    {
        float inMS = 0.0f, outMS = 0.0f;
        bool gateOpen = false;
        float enable = 0.0f;
        float matchingGain = 1.0f, matchingTarget = 1.0f;
        float dryPeakEnv = 0.0f, wetPeakEnv = 0.0f;
        float guard = 1.0f;
    };

    float computeSampleGain (Followers& f, float dryPeak, float wetPeak, bool autoGainOn) const noexcept;

    double sampleRate = 44100.0;
    Followers followers;
    int holdA = 0, holdB = 0;
    double signature = 0.0;
    float previousInputGain = 0.0f;
    bool previousAutoGainOn = false;

    float msRise = 0.0f, msFall = 0.0f, peakRise = 0.0f, peakFall = 0.0f;
    float glideDown = 0.0f, glideUp = 0.0f, glideFast = 0.0f, guardDown = 0.0f, guardUp = 0.0f, enableStep = 0.0f;
    float lo = 0.0f, hi = 0.0f, gateOnLevel = 0.0f, gateOffLevel = 0.0f, plus3 = 0.0f;

    std::vector<float> gains;
};
