/*
 * Stands in for private-data access, offering version 1 when asked and otherwise only IACFUnknown;
 * reads and writes are only recorded.
 */
#pragma once

#include "AAX_IACFPrivateDataAccess.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** A host object giving direct access to private data, offering version 1 or nothing. */
class HostPrivateDataAccess final : public HostObject<AAX_IACFPrivateDataAccess>, public HostCallLog
{
public:
    HostPrivateDataAccess (HostRefLedger& ledger, const std::vector<int>& versions)
        : HostObject (ledger, "private-data access", offeredVersions ({IID_IAAXPrivateDataAccessV1}, versions))
    {
    }

    // The destination buffer is never written; only the field, offset and size are recorded.
    AAX_Result ReadPortDirect (AAX_CFieldIndex field, uint32_t offset, uint32_t size, void*) override { return record ("ReadPortDirect", field, offset, size); }
    AAX_Result WritePortDirect (AAX_CFieldIndex field, uint32_t offset, uint32_t size, const void*) override { return record ("WritePortDirect", field, offset, size); }
};

} // namespace aaxhost
