#pragma once

// The reference model's view of the parameters: the twenty plain values in the
// order of the processor's raw-value cache, read the way the chain reads them.

#include "ParameterIds.h"

#include <array>
#include <cmath>

namespace reference
{
struct Settings
{
    std::array<float, ParamIds::numRawParameters> raw {};

    float operator[] (ParamIds::RawIndex i) const noexcept { return raw[(size_t) i]; }

    /** A mix parameter (0 to 100) as an amount from 0 to 1. */
    float amount (ParamIds::RawIndex i) const noexcept { return raw[(size_t) i] / 100.0f; }

    bool isOn (ParamIds::RawIndex i) const noexcept { return raw[(size_t) i] > 0.5f; }

    /** A choice, truncated to its index. */
    int choice (ParamIds::RawIndex i) const noexcept { return (int) raw[(size_t) i]; }
};

/** Time constants in single precision: a decay coefficient of T ms keeps this
    share of a one-pole state per sample, a step coefficient moves this share. */
inline float decayOf (float milliseconds, double sampleRate)
{
    return std::exp (-1.0f / (milliseconds / 1000.0f * (float) sampleRate));
}

inline float stepOf (float milliseconds, double sampleRate)
{
    return 1.0f - decayOf (milliseconds, sampleRate);
}

/** c(m), the mix curve. */
inline float mixCurve (float m)
{
    return m < 0.5f ? 0.5f * m : 1.5f * (m - 0.5f) + 0.25f;
}

inline float clampTo (float lo, float hi, float x)
{
    return x < lo ? lo : (x > hi ? hi : x);
}
} // namespace reference
