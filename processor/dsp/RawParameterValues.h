/*
 * Holds one sub-block's raw parameter values, with typed reads by index.
 */
#pragma once

#include "../ParameterIds.h"

#include <array>
#include <cstddef>

/** One sub-block's snapshot of the twenty raw (plain-unit) parameter values. */
struct RawParameterValues
{
    std::array<float, ParamIds::numRawParameters> v {};

    float operator[] (ParamIds::RawIndex i) const noexcept { return v[(size_t) i]; }
    /* isOn is true above 0.5, choice truncates toward zero, and amount turns a percentage into a
       fraction, 50 into 0.5. */
    bool isOn (ParamIds::RawIndex i) const noexcept { return v[(size_t) i] > 0.5f; }
    int choice (ParamIds::RawIndex i) const noexcept { return (int) v[(size_t) i]; }
    float amount (ParamIds::RawIndex i) const noexcept { return v[(size_t) i] / 100.0f; }
};
