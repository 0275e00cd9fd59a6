#pragma once

#include <cstdint>

namespace quor
{
/** Dispatches the framework's messages and window events that were waiting when
    the call began and returns: whatever they post, and whatever other threads
    post meanwhile, waits for the next call. Call on the framework's message
    thread while its GUI support runs (Linux only).

    A message that releases the last of the plug-in's objects leaves the call
    whole: the rest that was waiting is dispatched, and the framework's GUI
    support shuts down as the call returns.

    A call made from inside a message that an outer call dispatches returns 0 at
    once and dispatches nothing, so every call ends at its own bound. No exception
    leaves it: when a message, a window event or an allocation throws, the other
    event sources are still served, what was not dispatched waits for the next
    call, and the answer is AAX_ERROR_UNKNOWN_EXCEPTION; otherwise 0. */
int32_t dispatchWaitingMessages() noexcept;
} // namespace quor
