/*
 * Builds the transport's version set from a test's 1-based version numbers and answers queries.
 * The transport-control identifier gets the control table itself, and every other identifier is
 * left to HostObject.
 */
#include "HostTransport.h"

namespace aaxhost
{

std::vector<acfIID> HostTransport::allVersions()
{
    // Index n-1 holds version n, so constructor numbers 1 to 6 pick from here; a number outside 1
    // to 6 makes offeredVersions' at() throw.
    return {IID_IAAXTransportV1, IID_IAAXTransportV2, IID_IAAXTransportV3, IID_IAAXTransportV4, IID_IAAXTransportV5, IID_IAAXTransportControlV1};
}

HostTransport::HostTransport (HostRefLedger& ledger, const std::vector<int>& versions)
    : HostObject (ledger, "transport", offeredVersions (allVersions(), versions))
{
}

ACFRESULT HostTransport::QueryInterface (const acfIID& iid, void** ppOut)
{
    // Version 6 lives in the second table.
    if (ppOut != nullptr && iid == IID_IAAXTransportControlV1 && offers (iid))
    {
        *ppOut = static_cast<AAX_IACFTransportControl*> (this);
        addReference();
        return ACF_OK;
    }

    return HostObject::QueryInterface (iid, ppOut);
}

} // namespace aaxhost
