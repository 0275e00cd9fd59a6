#pragma once

#include <map>

#include "AAX_IACFPropertyMap.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostReleaseLog.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** A host property map offering the chosen versions (1 to 3): it keeps what it
    is given and records every call. */
class HostPropertyMap final : public LoggedHostObject<HostObject<AAX_IACFPropertyMap_V3>>, public HostCallLog
{
public:
    HostPropertyMap (HostRefLedger& ledger, HostReleaseLog* log, std::string name, const std::vector<int>& versions);

    AAX_CBoolean GetProperty (AAX_EProperty id, AAX_CPropertyValue* outValue) const override;
    AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override;
    AAX_Result RemoveProperty (AAX_EProperty id) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty id, const AAX_SPlugInIdentifierTriad*, uint32_t idCount) override { return record ("AddPropertyWithIDArray", id, idCount); }
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty, const AAX_SPlugInIdentifierTriad**, uint32_t*) const override { return 0; }
    AAX_CBoolean GetPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue* outValue) const override;
    AAX_Result AddPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue value) override;

    std::map<int32_t, AAX_CPropertyValue> values;
    std::map<int32_t, AAX_CPointerPropertyValue> pointers;
    /** What AddProperty answers for the given ids (others: 0, the value is kept). */
    std::map<int32_t, AAX_Result> refusals;
};

} // namespace aaxhost
