// The plug-in's one Linux-only export: the host's idle call.
//
// A Linux host has no message loop the framework could join, and the framework's
// adaptor makes the editor and every other framework object on the host's
// calling thread, which becomes the framework's message thread. So the host
// calls QuorlitharLinuxIdle on that same thread, often (every 10 to 50 ms),
// and it dispatches the messages waiting there: timers, repaints, window
// events, asynchronous updates. Nothing else in the plug-in starts a thread
// of its own for messages.

#include "AAX_Errors.h"
#include "MessageThread.h"
#include "WaitingMessages.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#if JUCE_LINUX

namespace
{
// What the framework's adaptor answers a call made on the wrong thread.
constexpr int32_t wrongThread = 20700;

// The framework's message thread while its message manager lives, else null.
// The idle call reads only this: another thread may call it while the host
// releases the last object and the framework deletes its message manager.
std::atomic<juce::Thread::ThreadID> messageThread{nullptr};
std::mutex noting;

/** Deleted by the framework's shutdown just before the message manager. */
class MessageThreadRecord final : public juce::DeletedAtShutdown
{
public:
    ~MessageThreadRecord() override { messageThread = nullptr; }
};
} // namespace

void quor::noteMessageThread()
{
    const std::lock_guard<std::mutex> lock (noting);

    if (messageThread.load() != nullptr)
        return;

    new MessageThreadRecord(); // owned by the framework's shutdown list
    messageThread = juce::MessageManager::getInstance()->getCurrentMessageThread();
}

/** Dispatches the messages that were waiting for the plug-in when the call
    began; what arrives meanwhile (an open editor under automation keeps
    repaints and notifications coming) waits for the next call, so the host's
    thread is never held for long. Call on the thread that created the plug-in's
    objects (the framework's message thread), never on the audio thread.
    Returns 0; 20700 (the wrong-thread answer), without touching anything, when
    called on another thread; AAX_ERROR_UNKNOWN_EXCEPTION when a message threw
    (no exception leaves the call). With no plug-in object alive there is
    nothing to dispatch and it returns 0 at once; so does a call made from
    inside a message that an outer call dispatches. */
extern "C" __attribute__ ((visibility ("default"))) int32_t QuorlitharLinuxIdle()
{
    const auto owner = messageThread.load();

    if (owner == nullptr)
        return AAX_SUCCESS;

    if (owner != juce::Thread::getCurrentThreadId())
        return wrongThread;

    return quor::dispatchWaitingMessages();
}

#endif
