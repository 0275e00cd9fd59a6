// The host's idle call dispatches what was waiting when it began and returns,
// however busily messages keep arriving: every message dispatched here posts
// another, and a second thread posts all the time the call runs. (Both stop
// after a while, so a call that dispatches everything still returns and fails.)
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "WaitingMessages.h"

namespace
{
enum class Origin
{
    waiting,    // posted before the call
    successor,  // posted by a message the call dispatched
    otherThread // posted by another thread while the call ran
};

struct Dispatched
{
    std::vector<Origin> origins; // message thread only
    std::atomic<bool> callRunning{false};
    std::atomic<size_t> postedByOtherThread{0};
};

class TracedMessage final : public juce::CallbackMessage
{
public:
    TracedMessage (Dispatched& into, Origin from, int generationNumber = 0)
        : dispatched (into)
        , origin (from)
        , generation (generationNumber)
    {
    }

    void messageCallback() override
    {
        dispatched.callRunning = true;
        dispatched.origins.push_back (origin);

        // The call is held until the other thread has surely posted into it.
        while (origin == Origin::waiting && dispatched.postedByOtherThread < 100)
            std::this_thread::yield();

        if (origin != Origin::otherThread && generation < 1000)
            (new TracedMessage (dispatched, Origin::successor, generation + 1))->post();
    }

private:
    Dispatched& dispatched;
    Origin origin;
    int generation;
};

size_t countOf (const std::vector<Origin>& origins, Origin origin)
{
    return static_cast<size_t> (std::count (origins.begin(), origins.end(), origin));
}
} // namespace

TEST (WaitingMessages, TheIdleCallDispatchesOnlyWhatWasWaitingWhenItBegan)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    Dispatched dispatched;
    std::atomic<bool> callOver{false};
    constexpr size_t waiting = 50;

    for (size_t i = 0; i < waiting; ++i)
        (new TracedMessage (dispatched, Origin::waiting))->post();

    // Starts posting once the first message tells that the call is running.
    auto& postedByOtherThread = dispatched.postedByOtherThread;
    std::thread poster ([&]
                        {
        while (!dispatched.callRunning)
            std::this_thread::yield();

        for (; !callOver && postedByOtherThread < 100000; ++postedByOtherThread)
            (new TracedMessage (dispatched, Origin::otherThread))->post(); });

    quor::dispatchWaitingMessages();
    callOver = true;
    poster.join();

    EXPECT_EQ (countOf (dispatched.origins, Origin::waiting), waiting);
    EXPECT_EQ (countOf (dispatched.origins, Origin::successor), 0u);
    EXPECT_EQ (countOf (dispatched.origins, Origin::otherThread), 0u);

    // The next call finds the successors and the other thread's messages
    // waiting, and again dispatches none of what those post.
    dispatched.origins.clear();
    quor::dispatchWaitingMessages();
    EXPECT_EQ (countOf (dispatched.origins, Origin::successor), waiting);
    EXPECT_EQ (countOf (dispatched.origins, Origin::otherThread), postedByOtherThread.load());
    EXPECT_EQ (dispatched.origins.size(), waiting + postedByOtherThread);
}
