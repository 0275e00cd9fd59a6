#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstring>

/** A 64-bit FNV-1a hash of a buffer's sample bits, channel after channel: a
    render's exact fingerprint, so a test can hold output to a recorded render
    bit for bit without storing the audio. */
inline uint64_t audioFingerprint (const juce::AudioBuffer<float>& b)
{
    uint64_t hash = 14695981039346656037ull;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int n = 0; n < b.getNumSamples(); ++n)
        {
            uint32_t bits = 0;
            const float x = b.getSample (ch, n);
            std::memcpy (&bits, &x, sizeof bits);
            for (int i = 0; i < 4; ++i)
                hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
    return hash;
}
