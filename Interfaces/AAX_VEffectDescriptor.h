#pragma once

#include <memory>
#include <vector>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

/** A host effect descriptor in its two versions, made through the host's
    component factory; owns the component descriptors and property maps made
    through it. Version-1 forwards answer -20004 without version 1. */
class AAX_VEffectDescriptor final : public AAX_IEffectDescriptor
{
public:
    /** Throws ACF_E_POINTER when the host answers the factory query with a null factory. */
    explicit AAX_VEffectDescriptor (IACFUnknown* host);
    /** Deletes its component descriptors and property maps, then releases
        versions 2 and 1 and the host. */
    ~AAX_VEffectDescriptor() override;

    /** Null when the host makes no component descriptor. */
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent (AAX_IComponentDescriptor* componentDescriptor) override;
    AAX_Result AddName (const char* name) override;
    AAX_Result AddCategory (uint32_t category) override;
    AAX_Result AddCategory (uint32_t category, AAX_CParamID bypassParameterID) override;
    AAX_Result AddCategoryBypassParameter (uint32_t category, AAX_CParamID parameterID) override;
    AAX_Result AddProcPtr (void* procPtr, AAX_CProcPtrID procID) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* properties) override;
    AAX_Result AddResourceInfo (AAX_EResourceType resourceType, const char* fileName) override;
    AAX_Result AddMeterDescription (AAX_CTypeID meterID, const char* name, AAX_IPropertyMap* properties) override;
    /** Version 2; -20009 without it. */
    AAX_Result AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask) override;

    /** The host object behind version 1 (null when the host made none). */
    IACFUnknown* GetIUnknown() const noexcept { return mIEffectDescriptor.get(); }

    AAX_VEffectDescriptor (const AAX_VEffectDescriptor&) = delete;
    AAX_VEffectDescriptor& operator= (const AAX_VEffectDescriptor&) = delete;

private:
    AAX_ACFInterfacePtr<IACFUnknown> mHost;
    AAX_ACFInterfacePtr<AAX_IACFEffectDescriptor> mIEffectDescriptor;
    AAX_ACFInterfacePtr<AAX_IACFEffectDescriptor_V2> mIEffectDescriptorV2;
    std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponentDescriptors;
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
