/*
 * Keeps each reference-counted host object in its ledger from construction to destruction, and
 * collects over-releases by name, so faults can report both.
 */
#include "HostRefLedger.h"

#include <algorithm>

namespace aaxhost
{

HostRefCounted::HostRefCounted (HostRefLedger& l, std::string name)
    : owningLedger (l)
    , objectName (std::move (name))
{
    owningLedger.track (this);
}

HostRefCounted::~HostRefCounted()
{
    owningLedger.untrack (this);
}

acfUInt32 HostRefCounted::addReference() noexcept
{
    return static_cast<acfUInt32> (count.fetch_add (1) + 1);
}

acfUInt32 HostRefCounted::releaseReference() noexcept
{
    // Starting from 0, a release gives -1 and logs the name, and each further release logs it
    // again.
    const auto now = count.fetch_sub (1) - 1;

    if (now < 0)
        owningLedger.overRelease (objectName);

    return static_cast<acfUInt32> (now);
}

std::string HostRefLedger::faults() const
{
    const std::lock_guard<std::mutex> guard (lock);
    std::string report;

    // Negative counts also show up here, so a live object that was over-released is reported
    // twice.
    for (const auto* object : objects)
        if (object->references() != 0)
            report += object->name() + " still holds " + std::to_string (object->references()) + " reference(s)\n";

    for (const auto& name : overReleased)
        report += name + " was released more often than referenced\n";

    return report;
}

void HostRefLedger::track (const HostRefCounted* object)
{
    const std::lock_guard<std::mutex> guard (lock);
    objects.push_back (object);
}

void HostRefLedger::untrack (const HostRefCounted* object)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Removes every occurrence, so a destroyed object is no longer checked, whatever its count.
    objects.erase (std::remove (objects.begin(), objects.end(), object), objects.end());
}

void HostRefLedger::overRelease (const std::string& name)
{
    const std::lock_guard<std::mutex> guard (lock);
    overReleased.push_back (name);
}

} // namespace aaxhost
