/*
 * Stands in for an ACF definition during registration: one class serves both the plug-in
 * definition handed back to the host and the host's own definition, each answering the interface
 * ids it was built with. Of its attributes only the client version is described.
 */
#pragma once

#include <cstring>

#include "AAX_IACFCollection.h"
#include "ACF/acfdefinition.h"
#include "HostCallLog.h"
#include "HostObject.h"

namespace aaxhost
{

/** A host definition: the plug-in definition handed back by registration, and
    the host's own description with its 32-bit version attribute. */
class HostDefinition final : public HostObject<IACFPluginDefinition>, public HostCallLog
{
public:
    HostDefinition (HostRefLedger& ledger, std::string name, std::vector<acfIID> ids)
        : HostObject (ledger, std::move (name), std::move (ids))
    {
        answer = AAX_SUCCESS;
    }

    ACFRESULT DefineAttribute (const acfUID&, const acfUID&, const void*, acfUInt32 size) override { return record ("DefineAttribute", size); }

    ACFRESULT GetAttributeInfo (const acfUID& attribute, acfUID* outType, acfUInt32* outSize) override
    {
        // Any other attribute is refused before anything is written or recorded.
        if (!(attribute == AAXATTR_Client_Version))
            return ACF_E_INVALIDARG;

        *outType = {};
        *outSize = versionSize;
        return record ("GetAttributeInfo");
    }

    ACFRESULT CopyAttribute (const acfUID&, const acfUID&, void* outData, acfUInt32 size) override
    {
        // Copies at most the four bytes of version, fewer when the caller's buffer is smaller,
        // whatever attribute and type are asked for.
        std::memcpy (outData, &version, std::min<size_t> (size, sizeof (version)));
        return record ("CopyAttribute", size);
    }

    uint32_t version = 0x20100;
    acfUInt32 versionSize = 4;
};

} // namespace aaxhost
