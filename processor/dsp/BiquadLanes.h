#pragma once

#include <array>

/** State of up to eight second-order filters that run side by side, one per
    lane of a vector register. The designs stay with the framework's filter
    objects; only the two state values of each lane live here. */
struct BiquadLanes
{
    static constexpr int maxLanes = 8;

    alignas (32) std::array<float, maxLanes> s1 {};
    alignas (32) std::array<float, maxLanes> s2 {};

    void reset() noexcept
    {
        s1.fill (0.0f);
        s2.fill (0.0f);
    }
};
