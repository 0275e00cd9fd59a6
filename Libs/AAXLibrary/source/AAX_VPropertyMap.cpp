/*
 * Wraps a property map through up to three interface versions and a description-host interface.
 * Create makes the map through the host's component factory, and Acquire adopts an existing map.
 * Plain properties go to version 1 and ID arrays need version 2. Pointer properties go to version
 * 3 when it is present; otherwise a fixed set of them is kept in mLocalPointerProperties and read
 * back from there. Whether a description host was found decides which stem formats AddProperty
 * lets through. A missing interface turns each call into an error code or a false answer.
 */
#include "AAX_VPropertyMap.h"

#include <set>

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_MissingVersion.h"
#include "ACF/acffactory.h"

namespace
{
// The pointer properties a map keeps itself when the host's map cannot hold pointers.
bool isLocalPointerProperty (AAX_EProperty propertyID)
{
    // Built once, on the first call. Only these seven IDs can be stored locally when version 3 is
    // absent.
    static const std::set<int32_t> ids{AAX_eProperty_NativeProcessProc, AAX_eProperty_NativeInstanceInitProc,
                                       AAX_eProperty_NativeBackgroundProc, AAX_eProperty_TIDLLFileName,
                                       AAX_eProperty_TIProcessProc, AAX_eProperty_TIInstanceInitProc,
                                       AAX_eProperty_TIBackgroundProc};
    return ids.count (propertyID) != 0;
}

// Stem formats every host knows: the first thirteen, none and any. Newer ones
// are only safe to send to a host that describes itself.
bool isStemFormatEveryHostKnows (AAX_CPropertyValue value)
{
    const auto index = AAX_STEM_FORMAT_INDEX (value);
    // Indices 0 through 12 are the thirteen formats every host knows. None and Any pass by value,
    // whatever their index.
    return (index >= 0 && index <= 12) || value == AAX_eStemFormat_None || value == AAX_eStemFormat_Any;
}
} // namespace

std::unique_ptr<AAX_VPropertyMap> AAX_VPropertyMap::Create (IACFUnknown* host)
{
    AAX_ACFInterfacePtr<IACFComponentFactory> factory;

    // A failed factory query gives the caller no map at all, not an empty one.
    if (ACFFAILED (factory.queryFrom (host, IID_IACFComponentFactory)))
        return nullptr;

    std::unique_ptr<AAX_VPropertyMap> map (new AAX_VPropertyMap());

    // A successful query that still left the pointer empty yields a map with no interfaces, so its
    // calls answer with errors.
    if (!factory)
        return map;

    // Resetting after a failure keeps a partly set pointer from being treated as a live map.
    if (ACFFAILED (factory->CreateComponent (AAXCompID_PropertyMap, nullptr, IID_IAAXPropertyMapV1, map->mIPropertyMap.put())))
        map->mIPropertyMap.reset();

    if (map->mIPropertyMap)
    {
        // Versions 2 and 3 are asked of the created map only, and only when version 1 exists.
        map->mIPropertyMapV2.queryFrom (map->mIPropertyMap.get(), IID_IAAXPropertyMapV2);
        map->mIPropertyMapV3.queryFrom (map->mIPropertyMap.get(), IID_IAAXPropertyMapV3);
    }

    // Candidates are tried in order: host, factory, then the map's versions. The first that yields
    // a description host wins, and null entries are skipped.
    map->linkDescriptionHost ({host, factory.get(), map->mIPropertyMapV2.get(), map->mIPropertyMapV3.get(), map->mIPropertyMap.get()});
    return map;
}

std::unique_ptr<AAX_VPropertyMap> AAX_VPropertyMap::Acquire (IACFUnknown* propertyMap)
{
    std::unique_ptr<AAX_VPropertyMap> map (new AAX_VPropertyMap());
    map->mIPropertyMap.queryFrom (propertyMap, IID_IAAXPropertyMapV1);
    map->mIPropertyMapV2.queryFrom (propertyMap, IID_IAAXPropertyMapV2);
    map->mIPropertyMapV3.queryFrom (propertyMap, IID_IAAXPropertyMapV3);
    // Only the map itself is asked for a description host. An acquired map without one rejects the
    // newer stem formats.
    map->linkDescriptionHost ({propertyMap});
    return map;
}

void AAX_VPropertyMap::linkDescriptionHost (std::initializer_list<IACFUnknown*> candidates)
{
    // Once a description host is found, later candidates are not queried.
    for (auto* candidate : candidates)
        if (!mIDescriptionHost && candidate != nullptr)
            mIDescriptionHost.queryFrom (candidate, IID_IAAXDescriptionHostV1);
}

AAX_CBoolean AAX_VPropertyMap::GetProperty (AAX_EProperty propertyID, AAX_CPropertyValue* outValue) const
{
    // Answers 0 (not found) when version 1 is absent, leaving outValue unwritten.
    return mIPropertyMap ? mIPropertyMap->GetProperty (propertyID, outValue) : 0;
}

AAX_CBoolean AAX_VPropertyMap::GetPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue* outValue) const
{
    // With version 3 present, the local store is never consulted, even for the seven local IDs.
    if (mIPropertyMapV3)
        return mIPropertyMapV3->GetPointerProperty (propertyID, outValue);

    if (outValue == nullptr)
        return 0;

    const auto found = mLocalPointerProperties.find (propertyID);

    if (found == mLocalPointerProperties.end())
        return 0;

    *outValue = found->second;
    return 1;
}

AAX_Result AAX_VPropertyMap::AddProperty (AAX_EProperty propertyID, AAX_CPropertyValue value)
{
    if (propertyID == AAX_eProperty_StemFormat)
    {
        // Both halves are always attempted. The input's error is reported first, so an output
        // failure shows only when the input succeeded.
        const auto input = AddProperty (AAX_eProperty_InputStemFormat, value);
        const auto output = AddProperty (AAX_eProperty_OutputStemFormat, value);
        return input != AAX_SUCCESS ? input : output;
    }

    const bool isStemFormat = propertyID == AAX_eProperty_InputStemFormat || propertyID == AAX_eProperty_OutputStemFormat;

    // Without a description host, a newer format is rejected here before the host's map sees it.
    if (isStemFormat && !mIDescriptionHost && !isStemFormatEveryHostKnows (value))
        return AAX_ERROR_PROPERTY_UNDEFINED;

    return mIPropertyMap ? mIPropertyMap->AddProperty (propertyID, value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty propertyID, const char* text)
{
    // Only the pointer is passed on. On the local path the text itself is not copied, so it must
    // outlive its use from the map.
    return AddPointerProperty (propertyID, static_cast<AAX_CPointerPropertyValue> (text));
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue value)
{
    if (mIPropertyMapV3)
        return mIPropertyMapV3->AddPointerProperty (propertyID, value);

    // Without version 3, every ID outside the local set is refused.
    if (!isLocalPointerProperty (propertyID))
        return AAX_ERROR_UNIMPLEMENTED;

    // A repeated ID overwrites the earlier value.
    mLocalPointerProperties[propertyID] = value;
    return AAX_SUCCESS;
}

AAX_Result AAX_VPropertyMap::RemoveProperty (AAX_EProperty propertyID)
{
    return mIPropertyMap ? mIPropertyMap->RemoveProperty (propertyID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad* ids, uint32_t count)
{
    return mIPropertyMapV2 ? mIPropertyMapV2->AddPropertyWithIDArray (propertyID, ids, count) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_CBoolean AAX_VPropertyMap::GetPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad** outIDs, uint32_t* outCount) const
{
    if (mIPropertyMapV2)
        return mIPropertyMapV2->GetPropertyWithIDArray (propertyID, outIDs, outCount);

    // Returns 0 (not found) after answering through AAX_AnswerWithoutVersion on both outputs.
    AAX_AnswerWithoutVersion (AAX_SUCCESS, outIDs, outCount);
    return 0;
}

IACFUnknown* AAX_VPropertyMap::GetIUnknown() const
{
    // Hands out the newest version present, or null when the map has none.
    if (mIPropertyMapV3)
        return mIPropertyMapV3.get();

    if (mIPropertyMapV2)
        return mIPropertyMapV2.get();

    return mIPropertyMap.get();
}
