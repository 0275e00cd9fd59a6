#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** A slow random walk that the tape stage reads as its drift d. It moves once
    per sub-block, so its speed depends on the sub-block length. */
struct DriftWalk
{
    float walk = 0.0f;
    float drift = 0.0f;
    float decay = 0.0f;

    void prepare (double sampleRate) noexcept
    {
        walk = 0.0f;
        drift = 0.0f;
        decay = std::exp (-1.0f / (float) sampleRate);
    }

    void advance (juce::Random& random) noexcept
    {
        const float r = random.nextFloat();
        walk = juce::jlimit (-1.0f, 1.0f, walk + (2.0f * r - 1.0f) * 0.0025f);
        drift = (1.0f - decay) * walk + decay * drift;
    }
};
