#include "slots/MillisecondWindow.h"

#include <gtest/gtest.h>

TEST (MillisecondWindow, OpensAndClosesAcrossTheCounterWrap)
{
    constexpr uint32_t nearWrap = 0xffffffffu - 30;

    struct Case
    {
        uint32_t start, length, now;
        bool open;
    };

    const Case cases[] = {
        { 1000, 80, 1000, true },
        { 1000, 80, 1079, true },
        { 1000, 80, 1080, false },
        { nearWrap, 80, nearWrap, true },      // the end lies past the wrap
        { nearWrap, 80, 5, true },             // the counter has wrapped, the window has not ended
        { nearWrap, 80, 48, true },
        { nearWrap, 80, 49, false },
        { 0xffffffffu - 99, 100, 0xffffffffu, true }, // an end of exactly 0 still opens
    };

    for (const auto& c : cases)
        EXPECT_EQ (isWindowOpenMs (windowEndMs (c.start, c.length), c.now), c.open)
            << "start " << c.start << " length " << c.length << " now " << c.now;

    EXPECT_FALSE (isWindowOpenMs (0, 12345)); // 0: no window
    EXPECT_TRUE (isEarlierMs (0xfffffff0u, 0x10u));
    EXPECT_FALSE (isEarlierMs (0x10u, 0xfffffff0u));
}
