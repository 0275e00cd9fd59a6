/*
 * Keeps property values and pointer values in separate maps keyed by property id, and lets
 * AddProperty refuse chosen ids.
 */
#include "HostPropertyMap.h"

namespace aaxhost
{

HostPropertyMap::HostPropertyMap (HostRefLedger& ledger, HostReleaseLog* log, std::string name, const std::vector<int>& versions)
    : LoggedHostObject (log, ledger, std::move (name), offeredVersions ({IID_IAAXPropertyMapV1, IID_IAAXPropertyMapV2, IID_IAAXPropertyMapV3}, versions))
{
    answer = AAX_SUCCESS;
}

AAX_CBoolean HostPropertyMap::GetProperty (AAX_EProperty id, AAX_CPropertyValue* outValue) const
{
    // Lookups are not recorded; a missing id returns 0 and leaves outValue untouched.
    const auto found = values.find (id);

    if (found == values.end())
        return 0;

    *outValue = found->second;
    return 1;
}

AAX_Result HostPropertyMap::AddProperty (AAX_EProperty id, AAX_CPropertyValue value)
{
    // Recorded before the refusal check, so refused calls appear in the log too.
    record ("AddProperty", id, value);

    // A refused value is not stored: with refusals[id] set, AddProperty(id, 5) returns that result
    // and values keeps its old entry.
    if (const auto refusal = refusals.find (id); refusal != refusals.end())
        return refusal->second;

    values[id] = value;
    return AAX_SUCCESS;
}

AAX_Result HostPropertyMap::RemoveProperty (AAX_EProperty id)
{
    values.erase (id);
    return record ("RemoveProperty", id);
}

AAX_CBoolean HostPropertyMap::GetPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue* outValue) const
{
    const auto found = pointers.find (id);

    if (found == pointers.end())
        return 0;

    *outValue = found->second;
    return 1;
}

AAX_Result HostPropertyMap::AddPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue value)
{
    pointers[id] = value;
    return record ("AddPointerProperty", id);
}

} // namespace aaxhost
