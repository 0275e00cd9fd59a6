/*
 * Answers the host unknown's queries that HostObject passes on. Attached services are tried first,
 * and then the component-factory identifier is answered in whichever way the test chose.
 */
#include "HostUnknown.h"

#include <algorithm>

namespace aaxhost
{

HostUnknown::HostUnknown (HostRefLedger& ledger)
    : HostObject (ledger, "host unknown", {})
    , componentFactory (ledger)
{
}

ACFRESULT HostUnknown::queryOther (const acfIID& iid, void** ppOut)
{
    // Services are searched in attach order. The first one whose list holds iid answers, and its
    // result is returned even when it fails.
    for (const auto& [service, ids] : services)
        if (std::find (ids.begin(), ids.end(), iid) != ids.end())
            return service->QueryInterface (iid, ppOut);

    if (iid != IID_IACFComponentFactory)
        return ACF_E_NOINTERFACE;

    switch (factoryAnswer)
    {
        case FactoryAnswer::factory:
            return componentFactory.QueryInterface (iid, ppOut);
        // Reports success without writing anything to *ppOut.
        case FactoryAnswer::successWithNull:
            return ACF_OK;
        case FactoryAnswer::refused:
            break;
    }

    return ACF_E_NOINTERFACE;
}

} // namespace aaxhost
