#pragma once

namespace quor
{
/** Records the framework's message thread for the idle call, so that the call
    can tell a wrong thread without asking the framework. Call where the
    framework's GUI support is running (Linux only); the record is cleared by
    the framework's own shutdown, just before its message manager goes. */
void noteMessageThread();
} // namespace quor
