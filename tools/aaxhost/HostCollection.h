#pragma once

#include "AAX_IACFCollection.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostReleaseLog.h"

namespace aaxhost
{

/** The host's plug-in collection, recording every call; it answers the plug-in
    definition query with the object given to it (or refuses without one). */
class HostCollection final : public LoggedHostObject<HostObject<AAX_IACFCollection>>, public HostCallLog
{
public:
    HostCollection (HostRefLedger& ledger, HostReleaseLog* log)
        : LoggedHostObject (log, ledger, "collection", std::vector<acfIID>{IID_IAAXCollectionV1})
    {
        answer = AAX_SUCCESS;
    }

    AAX_Result ReservedSlot1() override { return record ("ReservedSlot1"); }
    AAX_Result ReservedSlot2() override { return record ("ReservedSlot2"); }
    AAX_Result ReservedSlot3() override { return record ("ReservedSlot3"); }
    AAX_Result ReservedSlot4() override { return record ("ReservedSlot4"); }
    AAX_Result AddEffect (const char* id, IACFUnknown* descriptor) override { return record ("AddEffect", id, descriptor != nullptr); }
    AAX_Result SetManufacturerName (const char* name) override { return record ("SetManufacturerName", name); }
    AAX_Result AddPackageName (const char* name) override { return record ("AddPackageName", name); }
    AAX_Result SetPackageVersion (uint32_t version) override { return record ("SetPackageVersion", version); }
    AAX_Result SetProperties (IACFUnknown* properties) override { return record ("SetProperties", properties != nullptr); }

    /** The object answering the plug-in definition query; null refuses it. */
    IACFUnknown* pluginDefinition = nullptr;

protected:
    ACFRESULT queryOther (const acfIID& iid, void** ppOut) override
    {
        if (iid == IID_IACFPluginDefinition && pluginDefinition != nullptr)
            return pluginDefinition->QueryInterface (iid, ppOut);

        return ACF_E_NOINTERFACE;
    }
};

} // namespace aaxhost
