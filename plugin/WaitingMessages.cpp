#include "WaitingMessages.h"

#include "AAX_Errors.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX

#include <juce_events/native/juce_EventLoopInternal_linux.h>

#include <poll.h>

#include <atomic>
#include <vector>

// The framework's queue callback would otherwise swallow the throw that ends a
// call's turn at its marker, and every call would drain the queue again.
static_assert (!JUCE_CATCH_UNHANDLED_EXCEPTIONS,
               "the idle call needs its marker's throw to leave the framework's message queue callback");

namespace
{
/** Posted as a call begins, behind every message waiting then. The framework's
    queue callback dispatches until its queue is empty, including what is posted
    while it runs, so reaching this marker leaves that loop by throwing. Once its
    call is over it is disarmed, so a marker left queued does nothing. */
class EndOfWaitingMessages final : public juce::MessageManager::MessageBase
{
public:
    struct Reached
    {
    };

    void messageCallback() override
    {
        if (armed)
            throw Reached{};
    }

    bool armed = true;
};

/** The registered descriptors with something to read now. */
std::vector<int> readyDescriptors()
{
    std::vector<pollfd> descriptors;

    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        descriptors.push_back ({fd, POLLIN, 0});

    std::vector<int> ready;

    if (::poll (descriptors.data(), static_cast<nfds_t> (descriptors.size()), 0) > 0)
        for (const auto& descriptor : descriptors)
            if (descriptor.revents != 0)
                ready.push_back (descriptor.fd);

    return ready;
}
} // namespace

namespace quor
{
int32_t dispatchWaitingMessages() noexcept
{
    // Set while a call runs: a nested call would take the outer call's marker
    // for its own. Calls dispatch only on the message thread, so one flag
    // serves, and the binary keeps no thread-local storage of its own.
    static std::atomic<bool> running { false };

    if (running.exchange (true))
        return AAX_SUCCESS;

    struct Leave
    {
        ~Leave() { running.store (false); }
    } leave;

    auto result = AAX_SUCCESS;

    try
    {
        // A message may release the host's last plug-in object, whose hold on the
        // framework's GUI support is then the last: the support, and its message
        // queue with it, would go while this call still reads the queue. Held
        // here too, it shuts down only as the call returns, after what waited
        // behind that message. Taken only past the nesting check above and the
        // idle call's own (an object alive, the right thread): a first holder
        // would start the support.
        const juce::ScopedJuceInitialiser_GUI keepGuiSupport;
        const juce::MessageManager::MessageBase::Ptr marker (new EndOfWaitingMessages());
        auto& end = static_cast<EndOfWaitingMessages&> (*marker);

        struct Disarm
        {
            ~Disarm() { end.armed = false; }
            EndOfWaitingMessages& end;
        } disarm{end};

        marker->post();

        // Each source once, window events as well as messages, so that ending the
        // message queue's turn at the marker, or at a message that throws, never
        // keeps the others waiting.
        for (const auto fd : readyDescriptors())
        {
            try
            {
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
            }
            catch (const EndOfWaitingMessages::Reached&)
            {
            }
            catch (...)
            {
                result = AAX_ERROR_UNKNOWN_EXCEPTION;
            }
        }
    }
    catch (...)
    {
        result = AAX_ERROR_UNKNOWN_EXCEPTION;
    }

    return result;
}
} // namespace quor

#endif
