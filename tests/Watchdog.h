#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>

/** Runs work on another thread and ends the test run at once when it does not
    return within a few seconds (a hang cannot be interrupted), so a regression
    fails with a message instead of stalling the suite until its time-out. */
inline void expectReturnsQuickly (const std::function<void()>& work, const char* what)
{
    auto done = std::async (std::launch::async, work);

    if (done.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
    {
        std::fprintf (stderr, "FAIL: never returned: %s\n", what);
        std::_Exit (1);
    }

    done.get();
}
