/*
 * Keeps the owner's hosts, top and openCount in step. push appends a host, shows it over the whole
 * owner and counts it. remove detaches a host, defers its deletion and makes the newest remaining
 * host the top.
 */
#include "DialogStack.h"

#include "EmbeddedDialogHost.h"

#include <algorithm>

namespace QelDialog
{
juce::Component* DialogStack::push (juce::Component& owner, std::unique_ptr<juce::Component> host)
{
    if (host == nullptr)
        return nullptr;

    auto* shown = host.get();
    hosts.push_back (std::move (host));
    owner.addAndMakeVisible (shown);
    shown->setBounds (owner.getLocalBounds());
    top = shown;
    ++openCount;
    return shown;
}

bool DialogStack::remove (juce::Component& owner, juce::Component* host)
{
    const auto entry = std::find_if (hosts.begin(), hosts.end(), [host] (const auto& h)
                                     { return host != nullptr && h.get() == host; });
    if (entry == hosts.end())
        return false;

    host->setLookAndFeel (nullptr);
    if (auto* dialogHost = dynamic_cast<EmbeddedDialogHost*> (host))
        dialogHost->setResultCallback ({});
    owner.removeChildComponent (host);

    // The empty async lambda holds the last shared owner, so the host is deleted only once that
    // message has run.
    std::shared_ptr<juce::Component> retired (std::move (*entry));
    hosts.erase (entry);
    juce::MessageManager::callAsync ([retired] {});

    // fetch_sub returns the old count, so a count at 1 or below is pinned to 0 and never goes
    // negative.
    if (openCount.fetch_sub (1) <= 1)
        openCount = 0;
    top = hosts.empty() ? nullptr : hosts.back().get();
    return true;
}
} // namespace QelDialog
