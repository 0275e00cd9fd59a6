// The host's idle call dispatches what was waiting when it began and returns,
// however busily messages keep arriving: every message dispatched here posts
// another, and a second thread posts all the time the call runs. (Both stop
// after a while, so a call that dispatches everything still returns and fails.)
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

#include "AAX_Errors.h"
#include "MessageThread.h"
#include "WaitingMessages.h"

// The binary's idle export, compiled into this test.
extern "C" int32_t QuorlitharLinuxIdle();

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
    bool nest = false; // the first waiting message calls again from inside
    size_t nestedDispatched = 0;
    int32_t nestedResult = -1;
    bool closed = false; // leftovers do nothing once the case is over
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
        if (dispatched.closed)
            return;

        dispatched.callRunning = true;
        dispatched.origins.push_back (origin);

        // The call is held until the other thread has surely posted into it.
        while (origin == Origin::waiting && dispatched.postedByOtherThread < 100)
            std::this_thread::yield();

        if (origin != Origin::otherThread && generation < 1000)
            (new TracedMessage (dispatched, Origin::successor, generation + 1))->post();

        if (dispatched.nest)
        {
            dispatched.nest = false;
            const auto before = dispatched.origins.size();
            dispatched.nestedResult = quor::dispatchWaitingMessages();
            dispatched.nestedDispatched = dispatched.origins.size() - before;
        }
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

    // A host that pumps its idle from inside a message: the nested call
    // dispatches nothing and the outer one still ends at its own bound.
    for (const bool nested : {false, true})
    {
        SCOPED_TRACE (nested ? "nested" : "plain");
        Dispatched dispatched;
        dispatched.nest = nested;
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

        EXPECT_EQ (quor::dispatchWaitingMessages(), AAX_SUCCESS);
        callOver = true;
        poster.join();

        EXPECT_EQ (countOf (dispatched.origins, Origin::waiting), waiting);
        EXPECT_EQ (countOf (dispatched.origins, Origin::successor), 0u);
        EXPECT_EQ (countOf (dispatched.origins, Origin::otherThread), 0u);
        EXPECT_EQ (dispatched.nestedDispatched, 0u);
        EXPECT_EQ (dispatched.nestedResult, nested ? AAX_SUCCESS : -1);

        // The next call finds the successors and the other thread's messages
        // waiting, and again dispatches none of what those post.
        dispatched.origins.clear();
        EXPECT_EQ (quor::dispatchWaitingMessages(), AAX_SUCCESS);
        EXPECT_EQ (countOf (dispatched.origins, Origin::successor), waiting);
        EXPECT_EQ (countOf (dispatched.origins, Origin::otherThread), postedByOtherThread.load());
        EXPECT_EQ (dispatched.origins.size(), waiting + postedByOtherThread);

        dispatched.closed = true;
        quor::dispatchWaitingMessages();
    }
}

namespace
{
template <typename Exception>
class ThrowingMessage final : public juce::CallbackMessage
{
public:
    explicit ThrowingMessage (std::vector<int>& into)
        : dispatched (into)
    {
    }

    void messageCallback() override
    {
        dispatched.push_back (-1);
        throw Exception{};
    }

private:
    std::vector<int>& dispatched;
};

struct NotAStandardException
{
};

template <typename Exception>
void checkAThrowingMessageStaysInside()
{
    const juce::ScopedJuceInitialiser_GUI framework;
    std::vector<int> dispatched;
    const auto post = [&dispatched] (int number)
    { juce::MessageManager::callAsync ([&dispatched, number]
                                       { dispatched.push_back (number); }); };

    // Another event source, registered after the message queue's: served in the
    // same call although a message threw before it.
    int pipeEnds[2];
    ASSERT_EQ (::pipe (pipeEnds), 0);
    int served = 0;
    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [&served] (int fd)
                                              {
        char byte = 0;
        if (::read (fd, &byte, 1) == 1)
            ++served; });
    ASSERT_EQ (::write (pipeEnds[1], "x", 1), 1);

    post (1);
    (new ThrowingMessage<Exception> (dispatched))->post();
    post (2);
    post (3);

    EXPECT_EQ (quor::dispatchWaitingMessages(), AAX_ERROR_UNKNOWN_EXCEPTION);
    EXPECT_EQ (dispatched, (std::vector<int>{1, -1}));
    EXPECT_EQ (served, 1);

    EXPECT_EQ (quor::dispatchWaitingMessages(), AAX_SUCCESS);
    EXPECT_EQ (dispatched, (std::vector<int>{1, -1, 2, 3}));

    juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);
}
} // namespace

TEST (WaitingMessages, AMessageThatThrowsIsAnsweredAndTheRestWaitsForTheNextCall)
{
    {
        SCOPED_TRACE ("std::bad_alloc");
        checkAThrowingMessageStaysInside<std::bad_alloc>();
    }
    {
        SCOPED_TRACE ("not a standard exception");
        checkAThrowingMessageStaysInside<NotAStandardException>();
    }
}

// A host may close the plug-in from inside one of its messages, for example in
// a host callback that message makes. Each of the adaptor's objects holds the
// framework's GUI support; when the last one goes there, the support and its
// message queue must outlive the call that reads the queue.
TEST (WaitingMessages, ReleasingTheLastInstanceInsideAMessageLeavesTheCallWhole)
{
    std::optional<juce::ScopedJuceInitialiser_GUI> instance;
    instance.emplace();
    quor::noteMessageThread(); // as the plug-in does when the adaptor makes its processor

    std::vector<int> dispatched;
    juce::MessageManager::callAsync ([&]
                                     {
        dispatched.push_back (1);
        instance.reset(); });
    juce::MessageManager::callAsync ([&dispatched]
                                     { dispatched.push_back (2); });

    EXPECT_EQ (QuorlitharLinuxIdle(), AAX_SUCCESS);
    EXPECT_EQ (dispatched, (std::vector<int>{1, 2}));
    EXPECT_EQ (juce::MessageManager::getInstanceWithoutCreating(), nullptr) << "shut down as the call returned";

    // Before any new instance there is nothing to dispatch, and a call starts nothing.
    EXPECT_EQ (QuorlitharLinuxIdle(), AAX_SUCCESS);
    EXPECT_EQ (juce::MessageManager::getInstanceWithoutCreating(), nullptr);
}
