#pragma once

#include "FilterBank.h"
#include "SubBlockVectors.h"

#include "../GainTable.h"

#include <array>
#include <algorithm>
#include <vector>

/** The tape compressor's gain for a reduction of grDb: the reduction, made up
    by half of it but by at most 2 x drive dB. */
inline float tapeCompressorGain (float grDb, float drive) noexcept
{
    return dbToGain (-grDb) * dbToGain (std::min (grDb / 2.0f, 2.0f * drive));
}

/** TAPE: a compressor whose detector is linked across the channels, a gentle
    pre-saturation, emphasis around an asymmetric saturator, softening above
    700 Hz, the tape's tonal curve and a level-dependent loss of highs, all
    faded in and out by a gate so that at tapeMix 0 the stage is transparent. */
class TapeStage final
{
public:
    static constexpr int hfTableSize = 257;
    static constexpr float hfIndexScale = 3200.0f;

    /** Sizes the per-channel state for the rate, rebuilds the high-frequency
        loss table and sets the gate from the current amount. */
    void prepare (int numChannels, int maxBlockSize, double sampleRate, float tapeAmount);

    /** Sets the gate from the amount in force, as prepare does: on with a full
        hold from 0.0015 up, else off. */
    void startGate (float tapeAmount) noexcept;

    /** Clears the detector and the per-channel state; the gate is kept. */
    void resetState() noexcept;

    /** Once per sub-block before the per-sample values are filled: updates the
        gate from the raw amount and returns the gate smoother's target. */
    float updateGate (float rawAmount, int numSamples) noexcept;

    /** Runs the stage over every channel; drive is the sub-block's tape drive D
        and drift the drift walk's value. */
    void process (float* const* channels, int numChannels, int numSamples, FilterBank& filters,
                  const SampleValues& v, float drive, float drift) noexcept;

    bool isGateOn() const noexcept { return gateOn; }
    int getGateHold() const noexcept { return gateHold; }
    float getGainReductionDb() const noexcept { return gainReductionDb; }
    const std::array<float, hfTableSize>& getHfTable() const noexcept { return hfTable; }

private:
    void runDetector (const float* const* channels, int numChannels, int numSamples, FilterBank& filters,
                      const SampleValues& v, float drive) noexcept;

    struct ChannelState
    {
        float hfEnvelope = 0.0f;
        float lowPass = 0.0f;
    };

    /** One channel's work space, sized by prepare. */
    struct ChannelWork
    {
        std::vector<float> pre, emphasised, saturated, split, mixed, lossAmount, lossCoefficient, lowBumped;
    };

    // The channel's steps between the filters, which run both channels at once.
    void preSaturate (const float* x, ChannelWork& w, int numSamples, const SampleValues& v, float drive) const noexcept;
    void saturate (ChannelWork& w, int numSamples, const SampleValues& v, float drive, float drift) const noexcept;
    void soften (ChannelWork& w, int numSamples, const SampleValues& v, float drive, float drift) const noexcept;
    void mix (ChannelWork& w, int numSamples, const SampleValues& v, float drive) const noexcept;
    void bump (ChannelWork& w, int numSamples, const SampleValues& v) const noexcept;
    void finish (float* x, const ChannelWork& w, int numSamples, const SampleValues& v) const noexcept;

    // The two recurrences, every channel in one loop.
    void followHighs (int numChannels, int numSamples) noexcept;
    void loseHighs (int numChannels, int numSamples) noexcept;

    // Gate.
    bool gateOn = false;
    int gateHold = 0;
    int gateHoldLength = 1;

    // Linked detector.
    float envelope = 0.0f;
    float gainReductionDb = 0.0f;
    float attack = 0.0f, fastRelease = 0.0f, slowRelease = 0.0f;

    // High-frequency loss.
    std::array<float, hfTableSize> hfTable {};
    float hfRise = 0.0f, hfFall = 0.0f;
    std::vector<ChannelState> channelState;

    // Per-sample compressor gain and work space, sized by prepare.
    std::vector<float> compressorGain, detected;
    std::array<ChannelWork, 2> work;
};
