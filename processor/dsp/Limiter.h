#pragma once

#include "FilterBank.h"

#include <vector>

/** The output limiter: a peak follower on a blend of the signal and its
    high-passed copy, a gain that falls at once and recovers slowly, and a hard
    ceiling at -0.003 dB. SAFE and AGGRO differ in their times and detector. */
class Limiter final
{
public:
    static constexpr float threshold = 0.9988487f; // -0.01 dB
    static constexpr float ceiling = 0.9996546f;   // -0.003 dB

    /** Makes both modes' detector designs for the rate and resets the state. */
    void prepare (int numChannels, double sampleRate);

    /** Clears the per-channel gain and envelope. */
    void resetState() noexcept;

    /** Installs a mode's times and detector design (no allocation). */
    void installSettings (int clipMode, FilterBank& filters) noexcept;

    /** Limits a run of samples of every channel (one or two) in place;
        highPassed is work space of at least numSamples per channel. */
    void process (float* const* x, int numChannels, int numSamples, FilterBank& filters,
                  float* const* highPassed) noexcept;

private:
    struct ChannelState
    {
        float gain = 1.0f;
        float envelope = 0.0f;
    };

    std::vector<ChannelState> channels;
    double rate = 44100.0;
    IirCoefficients::Ptr aggroDetector, safeDetector;
    float recovery = 0.0f, attack = 0.0f, release = 0.0f, highPassShare = 0.0f;
};
