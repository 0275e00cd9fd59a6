/*
 * Host-side page table offering the chosen versions from V1 and V2. installIn registers it so
 * page-table queries from the factory reach its QueryInterface.
 */
#include "HostPageTable.h"

namespace aaxhost
{

HostPageTable::HostPageTable (HostRefLedger& ledger, std::initializer_list<int> versions)
    : HostObject (ledger, "page table", pickVersions ({IID_IAAXPageTableV1, IID_IAAXPageTableV2}, versions))
{
}

void HostPageTable::installIn (HostComponentFactory& factory)
{
    factory.install (AAXCompID_PageTable, [this] (const acfIID& iid, void** ppOut) { return QueryInterface (iid, ppOut); });
}

} // namespace aaxhost
