#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

/** tanh without a library call, written so that sample loops around it can be
    vectorised. Absolute error below 1e-7 over the whole float range (the test
    sweeps it); relative accuracy is kept near zero, so quiet signals are not
    distorted.
    - |x| < 0.5: x times a polynomial in x^2 (Chebyshev fit of tanh(x)/x).
    - otherwise: 1 - 2 / (e^(2|x|) + 1), with e^(2|x|) = 2^k x 2^f from a
      polynomial for 2^f; |x| is capped at 9, where tanh is 1 within 3e-8. */
inline float fastTanh (float x) noexcept
{
    const float t = x * x;
    float p = -0.0066120141347143701f;
    p = p * t + 0.021273822075600882f;
    p = p * t - 0.053893224570864577f;
    p = p * t + 0.13332900258320792f;
    p = p * t - 0.33333324120220519f;
    p = p * t + 0.99999999968054979f;
    const float nearZero = x * p;

    const float ax = std::abs (x);
    const float a = ax < 9.0f ? ax : 9.0f; // also catches NaN
    const float y = a * 2.8853900817779268f; // 2|x| log2(e), 0 to 26
    const auto k = (int32_t) y;
    // k is 0 to 25, so the mask changes nothing; it keeps the compiler from
    // turning the conversion pair into a rounding, after which it could not
    // vectorise the loops around this function for AVX2.
    const float f = y - (float) (k & 0xff);
    float e = 0.00021865784786598053f;
    e = e * f + 0.001239133183441148f;
    e = e * f + 0.0096841863103423696f;
    e = e * f + 0.055480630196705328f;
    e = e * f + 0.24023045441230568f;
    e = e * f + 0.69314693275886686f;
    e = e * f + 1.0000000025307452f;
    const int32_t bits = (k + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    const float magnitude = 1.0f - 2.0f / (e * scale + 1.0f);
    const float farFromZero = std::copysign (magnitude, x);

    return ax < 0.5f ? nearZero : farFromZero;
}
