#pragma once

#include <algorithm>
#include <vector>

#include "ACF/acfunknown.h"
#include "HostRefLedger.h"

namespace aaxhost
{

/** A host object implementing the interface chain ending in Newest and answering
    the identifiers it is told to offer (always IID_IACFUnknown): an older host is
    one that offers fewer versions. Every version in the chain shares one table,
    so every answer is the same pointer.
*/
template <typename Newest>
class HostObject : public Newest, public HostRefCounted
{
public:
    HostObject (HostRefLedger& ledger, std::string name, std::vector<acfIID> offeredIds)
        : HostRefCounted (ledger, std::move (name))
        , offered (std::move (offeredIds))
    {
    }

    ~HostObject() override = default;

    ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override
    {
        if (ppOut == nullptr)
            return ACF_E_INVALIDARG;

        *ppOut = nullptr;

        if (iid == IID_IACFUnknown || offers (iid))
        {
            *ppOut = static_cast<Newest*> (this);
            addReference();
            return ACF_OK;
        }

        return queryOther (iid, ppOut);
    }

    acfUInt32 AddRef() override { return addReference(); }
    acfUInt32 Release() override { return releaseReference(); }

    bool offers (const acfIID& iid) const { return std::find (offered.begin(), offered.end(), iid) != offered.end(); }

protected:
    /** Answers identifiers served by another object; none by default. */
    virtual ACFRESULT queryOther (const acfIID&, void**) { return ACF_E_NOINTERFACE; }

private:
    std::vector<acfIID> offered;
};

/** The identifiers of the versions numbered in `versions` (1 = oldest). */
inline std::vector<acfIID> pickVersions (const std::vector<acfIID>& allVersions, std::initializer_list<int> versions)
{
    std::vector<acfIID> picked;

    for (auto v : versions)
        picked.push_back (allVersions.at (static_cast<size_t> (v - 1)));

    return picked;
}

} // namespace aaxhost
