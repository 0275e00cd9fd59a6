/*
 * Serves as the one feature object the description host hands out, reporting a fixed support level
 * of 2 and never any properties.
 */
#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "HostCallLog.h"
#include "HostObject.h"

namespace aaxhost
{

/** One host feature: a support level and no properties. */
class HostFeatureInfo final : public HostObject<AAX_IACFFeatureInfo>, public HostCallLog
{
public:
    explicit HostFeatureInfo (HostRefLedger& ledger)
        : HostObject (ledger, "feature info", {IID_IAAXFeatureInfoV1})
    {
    }

    AAX_Result SupportLevel (int32_t* outLevel) const override
    {
        *outLevel = 2;
        return record ("SupportLevel");
    }

    AAX_Result AcquireProperties (IACFUnknown** outProperties) override
    {
        *outProperties = nullptr;
        return record ("AcquireProperties");
    }
};

} // namespace aaxhost
