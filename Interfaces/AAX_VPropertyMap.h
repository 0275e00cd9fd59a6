#pragma once

#include <map>
#include <memory>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IPropertyMap.h"

/** A host property map in its three versions. Without version 3 the pointer
    properties 36 to 42 are kept here instead of in the host. While no
    description host is linked, stem formats the host may not know are refused.
    Used only during registration, on the registering thread.
*/
class AAX_VPropertyMap final : public AAX_IPropertyMap
{
public:
    /** A new map made through host's component factory: null for a null host or
        one that does not answer the factory query; an empty map (no interfaces)
        when the host answers with a null factory. Never throws. */
    static std::unique_ptr<AAX_VPropertyMap> Create (IACFUnknown* host);
    /** Wraps a map object the host handed out; versions and link are queried from it. */
    static std::unique_ptr<AAX_VPropertyMap> Acquire (IACFUnknown* propertyMap);

    /** Frees the local pointer properties, then releases the link and versions 3, 2, 1. */
    ~AAX_VPropertyMap() override = default;

    /** Version 1; false without it. */
    AAX_CBoolean GetProperty (AAX_EProperty propertyID, AAX_CPropertyValue* outValue) const override;
    AAX_CBoolean GetPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue* outValue) const override;
    /** Id 10001 adds both stem formats (the first failure wins); ids 51 and 52
        refuse unknown stem formats with -20039 while no description host is linked. */
    AAX_Result AddProperty (AAX_EProperty propertyID, AAX_CPropertyValue value) override;
    AAX_Result AddPointerProperty (AAX_EProperty propertyID, const char* text) override;
    /** Version 3; without it ids 36 to 42 are kept locally and others give -20009. */
    AAX_Result AddPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue value) override;
    AAX_Result RemoveProperty (AAX_EProperty propertyID) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad* ids, uint32_t count) override;
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad** outIDs, uint32_t* outCount) const override;
    IACFUnknown* GetIUnknown() const override;

    AAX_VPropertyMap (const AAX_VPropertyMap&) = delete;
    AAX_VPropertyMap& operator= (const AAX_VPropertyMap&) = delete;

private:
    AAX_VPropertyMap() = default;

    void linkDescriptionHost (std::initializer_list<IACFUnknown*> candidates);

    AAX_ACFInterfacePtr<AAX_IACFPropertyMap> mIPropertyMap;
    AAX_ACFInterfacePtr<AAX_IACFPropertyMap_V2> mIPropertyMapV2;
    AAX_ACFInterfacePtr<AAX_IACFPropertyMap_V3> mIPropertyMapV3;
    AAX_ACFInterfacePtr<AAX_IACFDescriptionHost> mIDescriptionHost;
    std::map<int32_t, AAX_CPointerPropertyValue> mLocalPointerProperties;
};
