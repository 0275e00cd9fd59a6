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
#include "WaitingMessages.h"

#include <juce_events/juce_events.h>

#include <cstdint>

#if JUCE_LINUX

namespace
{
// What the framework's adaptor answers a call made on the wrong thread.
constexpr int32_t wrongThread = 20700;
} // namespace

/** Dispatches the messages that were waiting for the plug-in when the call
    began; what arrives meanwhile (an open editor under automation keeps
    repaints and notifications coming) waits for the next call, so the host's
    thread is never held for long. Call on the thread that created the plug-in's
    objects (the framework's message thread), never on the audio thread.
    Returns 0; 20700 (the wrong-thread answer), without touching anything, when
    called on another thread. With no plug-in object alive there is nothing to
    dispatch and it returns 0 at once. */
extern "C" __attribute__ ((visibility ("default"))) int32_t QuorlitharLinuxIdle()
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();

    if (messages == nullptr)
        return AAX_SUCCESS;

    if (!messages->isThisTheMessageThread())
        return wrongThread;

    quor::dispatchWaitingMessages();
    return AAX_SUCCESS;
}

#endif
