#pragma once

#include "CoeffParams.h"
#include "FilterBank.h"

#include <array>

/** The framework's second-order array designs (b0 b1 b2 a0 a1 a2, a0 = 1), but
    with high- and low-passes and the low peaks stored close to their settings
    and stable at every sample rate. A low cutoff at a high rate leaves the
    poles so close to z = 1 that the framework's single-precision arithmetic
    strays far from the setting or rounds a pole onto or outside the unit
    circle: the margin 1 + a1 + a2 shrinks with (cutoff / rate) squared toward
    one rounding step. Above 96 kHz every high- and low-pass below 1 % of the
    rate, and at any rate a design the framework gets unstable, is designed in
    double precision and stored with the positive margin nearest the exact
    one, at the setting's quality; a low-pass passes DC at exactly unit gain, a
    high-pass blocks it exactly. A low peak (a bass bump of tens of hertz) is
    stored the same way above 96 kHz, at its quality and gain, and passes DC at
    exactly unit gain. A low shelf below 1 % of the rate is stored the same
    way above 96 kHz, its numerator summing to the step nearest its gain times
    the margin. The other designs are the framework's, bit for bit. */
struct StableArrayDesigns : juce::dsp::IIR::ArrayCoefficients<float>
{
    static std::array<float, 6> makeHighPass (double sampleRate, float frequency, float q);
    static std::array<float, 6> makeLowPass (double sampleRate, float frequency, float q);
    static std::array<float, 6> makeLowPeakFilter (double sampleRate, float frequency, float q, float gainFactor);
    static std::array<float, 6> makeLowShelf (double sampleRate, float frequency, float q, float gainFactor);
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
