#pragma once

#include "CoeffParams.h"
#include "FilterBank.h"

#include <array>

/** The framework's second-order array designs (b0 b1 b2 a0 a1 a2, a0 = 1), but
    for high- and low-passes that stay stable at every sample rate. A low cutoff
    at a high rate leaves the poles so close to z = 1 that the framework's
    single-precision arithmetic can round them onto or outside the unit circle:
    the stability margin 1 + a1 + a2 shrinks with (cutoff / rate) squared and
    falls below one rounding step of a1. Such a design is made in double
    precision instead and its feedback coefficients are rounded up, which keeps
    the margin positive; a low-pass then takes its numerator from the rounded
    denominator, so that its gain at DC stays exactly 1. Designs the framework
    already gets stable are returned as it makes them, bit for bit. */
struct StableArrayDesigns : juce::dsp::IIR::ArrayCoefficients<float>
{
    static std::array<float, 6> makeHighPass (double sampleRate, float frequency, float q);
    static std::array<float, 6> makeLowPass (double sampleRate, float frequency, float q);
};

/** The sixteen parameter-dependent designs in bundle-slot order. Allocates and
    uses trigonometric functions: builder thread only. Every cutoff is kept
    below the Nyquist frequency, where the biquad designs would turn unstable. */
std::array<IirCoefficients::Ptr, numBundleSlots> designCoefficientBundle (const CoeffParams& p);

/** The same designs written into the sixteen coefficient sets of designs, in
    place. Uses trigonometric functions but allocates and frees nothing (each
    set already holds a second-order design); only for sets no other thread
    reads. */
void redesignCoefficientBundle (const std::array<IirCoefficients::Ptr, numBundleSlots>& designs, const CoeffParams& p);
