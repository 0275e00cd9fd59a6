/*
 * Saturation curves for the flavours: each reshapes the driven input by a gain or polynomial, then
 * bounds it through fastTanh.
 */
#pragma once

#include "FastTanh.h"

// The flavours' transfer curves; a is the already driven input.

inline float shapeTube (float a, float k) noexcept
{
    return fastTanh (a * (10.0f * k + 1.0f));
}

inline float shapePunch (float a) noexcept
{
    return fastTanh (a - 0.333f * a * a * a + 0.01f * a * a);
}

inline float shapeQuor (float a) noexcept
{
    const float a2 = a * a;
    return fastTanh (0.2f * a2 + a - 0.6f * a2 * a + 0.4f * a2 * a2);
}

inline float shapeWarmth (float a) noexcept
{
    const float a2 = a * a;
    return fastTanh (0.3f * a2 + a - 0.1f * a2 * a);
}

inline float shapeTapeAsymmetric (float a) noexcept
{
    // Negative inputs are scaled by 0.8 first, so they saturate more gently than positive ones.
    return fastTanh (a > 0.0f ? a : 0.8f * a);
}
