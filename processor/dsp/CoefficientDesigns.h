#pragma once

#include "CoeffParams.h"
#include "FilterBank.h"

#include <array>

/** The sixteen parameter-dependent designs in bundle-slot order. Allocates and
    uses trigonometric functions: builder thread only. Every cutoff is kept
    below the Nyquist frequency, where the biquad designs would turn unstable. */
std::array<IirCoefficients::Ptr, numBundleSlots> designCoefficientBundle (const CoeffParams& p);

/** The same designs written into the sixteen coefficient sets of designs, in
    place. Uses trigonometric functions but allocates and frees nothing (each
    set already holds a second-order design); only for sets no other thread
    reads. */
void redesignCoefficientBundle (const std::array<IirCoefficients::Ptr, numBundleSlots>& designs, const CoeffParams& p);
