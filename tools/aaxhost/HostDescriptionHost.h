/*
 * Answers every feature query with its one embedded feature object, adding a reference for the
 * caller each time and keeping the requested ids in call order, duplicates included.
 */
#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "HostCallLog.h"
#include "HostFeatureInfo.h"
#include "HostObject.h"

namespace aaxhost
{

/** The host's description host: hands out its one feature object for any feature. */
class HostDescriptionHost final : public HostObject<AAX_IACFDescriptionHost>, public HostCallLog
{
public:
    explicit HostDescriptionHost (HostRefLedger& ledger)
        : HostObject (ledger, "description host", {IID_IAAXDescriptionHostV1})
        , feature (ledger)
    {
        answer = AAX_SUCCESS;
    }

    AAX_Result AcquireFeatureProperties (const acfUID& featureID, IACFUnknown** outFeature) override
    {
        *outFeature = static_cast<AAX_IACFFeatureInfo*> (&feature);
        feature.AddRef();
        requested.push_back (featureID);
        return record ("AcquireFeatureProperties");
    }

    HostFeatureInfo feature;
    std::vector<acfUID> requested;
};

} // namespace aaxhost
