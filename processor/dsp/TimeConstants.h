#pragma once

#include <cmath>

// Time constants of the engine, in single precision: a decay coefficient of T ms
// is the factor by which a one-pole state keeps its old value per sample; a
// step coefficient is the share of the distance it moves per sample.

inline float decayCoefficient (float milliseconds, double sampleRate) noexcept
{
    return std::exp (-1.0f / (milliseconds / 1000.0f * (float) sampleRate));
}

inline float stepCoefficient (float milliseconds, double sampleRate) noexcept
{
    return 1.0f - decayCoefficient (milliseconds, sampleRate);
}

/** A length in samples: the nearest integer to seconds x rate, at least 1. */
inline int holdLengthSamples (double seconds, double sampleRate) noexcept
{
    const int n = (int) std::lround (seconds * sampleRate);
    return n > 1 ? n : 1;
}
