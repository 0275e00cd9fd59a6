#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace QelDialog
{
/** The stack steps shared by the editor's pushEmbeddedDialog and
    closeEmbeddedDialog, working on the owner's members: its hosts, oldest
    first, the newest one and how many are open. The owner does its own
    housekeeping (call-outs, stacking, focus) around these.
    Message thread only; openCount may be read anywhere. */
struct DialogStack
{
    /** Appends the host, shows it over the whole owner and counts it. */
    juce::Component* push (juce::Component& owner, std::unique_ptr<juce::Component> host);

    /** Takes a host off the stack and out of the owner; false when it is not
        on the stack. Its deletion waits for the message loop, because the
        close usually runs inside one of the dialog's own handlers. */
    bool remove (juce::Component& owner, juce::Component* host);

    std::vector<std::unique_ptr<juce::Component>>& hosts;
    juce::Component::SafePointer<juce::Component>& top;
    std::atomic<juce::int32>& openCount;
};
} // namespace QelDialog
