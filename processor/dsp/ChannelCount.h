#pragma once

#include <type_traits>

/** Calls body with std::integral_constant<int, N>, N being numChannels (1 or
    2), so that a loop over the channels inside it has a fixed count: the
    compiler unrolls it and keeps each channel's recurrence in registers, and
    the two channels' recurrences run side by side in the pipeline. */
template <typename Body>
void withChannelCount (int numChannels, Body&& body)
{
    if (numChannels >= 2)
        body (std::integral_constant<int, 2> {});
    else if (numChannels == 1)
        body (std::integral_constant<int, 1> {});
}
