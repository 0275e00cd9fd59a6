// The host's plug-in collection as registration sees it.
#pragma once

#include "AAX.h"

class AAX_IDescriptionHost;
class AAX_IEffectDescriptor;
class AAX_IPropertyMap;
class IACFDefinition;

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() {}

    // A new effect descriptor, owned by the collection; null when the host cannot make one.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect (const char* effectID, AAX_IEffectDescriptor* effectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName (const char* name) = 0;
    virtual AAX_Result AddPackageName (const char* name) = 0;
    virtual AAX_Result SetPackageVersion (uint32_t version) = 0;
    // A new property map, owned by the collection.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result SetProperties (AAX_IPropertyMap* properties) = 0;
    virtual AAX_Result GetHostVersion (uint32_t* outVersion) const = 0;
    virtual const AAX_IDescriptionHost* DescriptionHost() const = 0;
    virtual AAX_IDescriptionHost* DescriptionHost() = 0;
    virtual IACFDefinition* HostDefinition() const = 0;
};
