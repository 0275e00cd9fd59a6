/*
 * Host-side test objects for the description host and a feature's info. Each records every call it
 * receives, and the description host hands out its single embedded feature for any feature ID
 * requested.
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

/** The host's description host: hands out its one feature object for any feature. */
class HostDescriptionHost final : public HostObject<AAX_IACFDescriptionHost>, public HostCallLog
{
public:
    explicit HostDescriptionHost (HostRefLedger& ledger)
        : HostObject (ledger, "description host", {IID_IAAXDescriptionHostV1})
        , feature (ledger)
    {
        // record returns answer, so every call here reports success.
        answer = AAX_SUCCESS;
    }

    AAX_Result AcquireFeatureProperties (const acfUID& featureID, IACFUnknown** outFeature) override
    {
        *outFeature = static_cast<AAX_IACFFeatureInfo*> (&feature);
        // The out pointer counts as a new reference, which the caller gives back. That keeps the
        // ledger balanced.
        feature.AddRef();
        // The requested feature IDs are kept in order so tests can check which features were asked
        // for.
        requested.push_back (featureID);
        return record ("AcquireFeatureProperties");
    }

    HostFeatureInfo feature;
    std::vector<acfUID> requested;
};

} // namespace aaxhost
