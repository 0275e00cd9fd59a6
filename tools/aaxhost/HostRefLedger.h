#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ACF/acfbasetypes.h"

namespace aaxhost
{

class HostRefLedger;

/** The reference count of one host object. The test owns host objects; the
    library only borrows references, and each one it takes must come back. */
class HostRefCounted
{
public:
    HostRefCounted (HostRefLedger& ledger, std::string name);
    virtual ~HostRefCounted();

    /** References the library holds right now. */
    int references() const noexcept { return count.load(); }
    const std::string& name() const noexcept { return objectName; }

    HostRefCounted (const HostRefCounted&) = delete;
    HostRefCounted& operator= (const HostRefCounted&) = delete;

protected:
    acfUInt32 addReference() noexcept;
    /** A release below zero is recorded in the ledger as a fault. */
    acfUInt32 releaseReference() noexcept;

private:
    HostRefLedger& owningLedger;
    std::string objectName;
    std::atomic<int> count{0};
};

/** Checks that every reference the library took on a host object was given back,
    and that none was given back twice. */
class HostRefLedger final
{
public:
    HostRefLedger() = default;
    ~HostRefLedger() = default;

    /** Empty when every tracked object is back at zero references and nothing was
        over-released; otherwise one line per fault. */
    std::string faults() const;

    HostRefLedger (const HostRefLedger&) = delete;
    HostRefLedger& operator= (const HostRefLedger&) = delete;

private:
    friend class HostRefCounted;
    void track (const HostRefCounted* object);
    void untrack (const HostRefCounted* object);
    void overRelease (const std::string& name);

    mutable std::mutex lock;
    std::vector<const HostRefCounted*> objects;
    std::vector<std::string> overReleased;
};

} // namespace aaxhost
