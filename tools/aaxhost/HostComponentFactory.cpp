/*
 * Creates components through the creator installed for a class id, logs every request, and refuses
 * classes that have no creator.
 */
#include "HostComponentFactory.h"

namespace aaxhost
{

HostComponentFactory::HostComponentFactory (HostRefLedger& ledger)
    : HostObject (ledger, "component factory", {IID_IACFComponentFactory})
{
}

void HostComponentFactory::install (const acfCLSID& clsid, Creator create)
{
    const std::lock_guard<std::mutex> guard (lock);
    creators.emplace_back (clsid, std::move (create));
}

ACFRESULT HostComponentFactory::CreateComponent (const acfCLSID& clsid, IACFUnknown*, const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    *ppOut = nullptr;
    Creator create;

    {
        const std::lock_guard<std::mutex> guard (lock);
        recorded.push_back ({clsid, iid});

        // A later creator for the same class wins, because every match overwrites create.
        for (const auto& entry : creators)
            if (entry.first == clsid)
                create = entry.second;
    }

    // The creator runs after the lock is released, so it may call install or requests without
    // blocking on the same mutex.
    return create ? create (iid, ppOut) : ACF_E_NOINTERFACE;
}

std::vector<HostComponentFactory::Request> HostComponentFactory::requests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return recorded;
}

} // namespace aaxhost
