#pragma once

namespace quor
{
/** Dispatches the framework's messages and window events that were waiting when
    the call began and returns: whatever they post, and whatever other threads
    post meanwhile, waits for the next call. Call on the framework's message
    thread (Linux only). */
void dispatchWaitingMessages();
} // namespace quor
