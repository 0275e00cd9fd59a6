/*
 * Builds the page table from the chosen version ids and registers it with a factory.
 */
#include "HostPageTable.h"

namespace aaxhost
{

HostPageTable::HostPageTable (HostRefLedger& ledger, const std::vector<int>& versions)
    : HostObject (ledger, "page table", offeredVersions ({IID_IAAXPageTableV1, IID_IAAXPageTableV2}, versions))
{
}

void HostPageTable::installIn (HostComponentFactory& factory)
{
    // Each creation returns this same table with one more reference, so the table must outlive the
    // factory's use of it.
    factory.install (AAXCompID_PageTable, [this] (const acfIID& iid, void** ppOut)
                     { return QueryInterface (iid, ppOut); });
}

} // namespace aaxhost
