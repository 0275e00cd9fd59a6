/*
 * Checks fastTanh against std::tanh computed in double precision: a sweep over positive floats by
 * bit pattern for the worst error and for oddness, tiny inputs for relative accuracy, and
 * infinities and huge inputs for saturation at plus or minus one.
 */
#include "dsp/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
float fromBits (uint32_t bits)
{
    float f;
    std::memcpy (&f, &bits, sizeof (f));
    return f;
}
} // namespace

TEST (FastTanh, StaysWithin1e7OfTanhOverTheWholeFloatRange)
{
    // Every 256th positive float, from the smallest denormal to infinity;
    // the function is odd, which the second check covers.
    double worst = 0.0;
    float worstAt = 0.0f;
    // For positive floats, larger bit patterns are larger values, so stepping the bits walks the
    // range in order; the 64-bit counter cannot wrap.
    for (uint64_t bits = 1; bits < 0x7f800000u; bits += 256)
    {
        const float x = fromBits ((uint32_t) bits);
        const double error = std::abs ((double) fastTanh (x) - std::tanh ((double) x));
        if (error > worst)
        {
            worst = error;
            worstAt = x;
        }
        ASSERT_EQ (fastTanh (-x), -fastTanh (x)) << x;
    }
    EXPECT_LT (worst, 1.0e-7) << "worst at " << worstAt;
}

TEST (FastTanh, KeepsQuietSignalsUndistorted)
{
    for (float x : { 1.0e-30f, 1.0e-12f, 1.0e-7f, 1.0e-3f, 0.1f, 0.49f })
        EXPECT_NEAR (fastTanh (x) / x, std::tanh ((double) x) / x, 2.0e-7) << x;
    EXPECT_EQ (fastTanh (0.0f), 0.0f);
}

TEST (FastTanh, Limits)
{
    EXPECT_NEAR (fastTanh (std::numeric_limits<float>::infinity()), 1.0f, 1.0e-7f);
    EXPECT_NEAR (fastTanh (-std::numeric_limits<float>::infinity()), -1.0f, 1.0e-7f);
    EXPECT_NEAR (fastTanh (1.0e30f), 1.0f, 1.0e-7f);
    EXPECT_LE (std::abs (fastTanh (9.5f)), 1.0f);
}
