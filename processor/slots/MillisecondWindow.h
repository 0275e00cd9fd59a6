#pragma once

#include <cstdint>

/** Times on the framework's 32-bit millisecond counter, which wraps to 0 every
    49.7 days: compared by the sign of their difference, so a window that
    straddles the wrap still opens and closes on time. Valid for times less than
    24.8 days apart. Any thread. */
constexpr bool isEarlierMs (uint32_t a, uint32_t b) noexcept
{
    return static_cast<int32_t> (a - b) < 0;
}

/** The end of a window of the given length starting at now; never 0, which
    stands for "no window". */
constexpr uint32_t windowEndMs (uint32_t now, uint32_t milliseconds) noexcept
{
    const auto end = now + milliseconds;
    return end == 0 ? 1u : end;
}

/** True while a window ending at end (0: none) is open at now. */
constexpr bool isWindowOpenMs (uint32_t end, uint32_t now) noexcept
{
    return end != 0 && isEarlierMs (now, end);
}
