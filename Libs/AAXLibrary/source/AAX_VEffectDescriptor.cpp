/*
 * Wraps the host's effect descriptor, to which a plug-in adds its name, categories, procedure
 * pointers, resources, meters, properties and component descriptors. The constructor makes the
 * version-1 object through the host's factory and queries version 2 from it. Version-1 calls
 * answer AAX_ERROR_NULL_OBJECT when it is absent, and AddControlMIDINode answers
 * AAX_ERROR_UNIMPLEMENTED without version 2. The component descriptors and property maps handed
 * out here are owned by this descriptor and live until it is destroyed.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_Errors.h"
#include "AAX_HostComponentFactory.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor (IACFUnknown* host)
{
    mHost.share (host);

    if (auto factory = AAX_QueryComponentFactory (host, true))
    {
        AAX_CreateHostComponent (*factory.get(), AAXCompID_EffectDescriptor, IID_IAAXEffectDescriptorV1, mIEffectDescriptor);
        mIEffectDescriptorV2.queryFrom (mIEffectDescriptor.get(), IID_IAAXEffectDescriptorV2);
    }
}

// Components are cleared before the maps, and both go before the host interfaces are released,
// since the destructor body runs ahead of member destruction.
AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
    mComponentDescriptors.clear();
    mPropertyMaps.clear();
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    // Each component is given the same host and makes its own host object through the factory.
    auto descriptor = std::make_unique<AAX_VComponentDescriptor> (mHost.get());

    // A descriptor the host did not make could only answer -20004; say so at once.
    if (descriptor->GetIUnknown() == nullptr)
        return nullptr;

    mComponentDescriptors.push_back (std::move (descriptor));
    return mComponentDescriptors.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent (AAX_IComponentDescriptor* componentDescriptor)
{
    if (!mIEffectDescriptor)
        return AAX_ERROR_NULL_OBJECT;

    // Only descriptors made by this library's wrapper carry a host object; any other
    // implementation, or null, reaches the host as a null component.
    const auto* ours = dynamic_cast<const AAX_VComponentDescriptor*> (componentDescriptor);
    return mIEffectDescriptor->AddComponent (ours != nullptr ? ours->GetIUnknown() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddName (const char* name)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddName (name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory (uint32_t category)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddCategory (category) : AAX_ERROR_NULL_OBJECT;
}

// The parameter ID is ignored, and the call behaves exactly like the one-argument AddCategory.
AAX_Result AAX_VEffectDescriptor::AddCategory (uint32_t category, AAX_CParamID)
{
    return AddCategory (category);
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter (uint32_t category, AAX_CParamID parameterID)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddCategoryBypassParameter (category, parameterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr (void* procPtr, AAX_CProcPtrID procID)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddProcPtr (procPtr, procID) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    auto map = AAX_VPropertyMap::Create (mHost.get());

    if (map == nullptr)
        return nullptr;

    mPropertyMaps.push_back (std::move (map));
    return mPropertyMaps.back().get();
}

AAX_Result AAX_VEffectDescriptor::SetProperties (AAX_IPropertyMap* properties)
{
    return mIEffectDescriptor ? mIEffectDescriptor->SetProperties (properties != nullptr ? properties->GetIUnknown() : nullptr) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddResourceInfo (AAX_EResourceType resourceType, const char* fileName)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddResourceInfo (resourceType, fileName) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription (AAX_CTypeID meterID, const char* name, AAX_IPropertyMap* properties)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddMeterDescription (meterID, name, properties != nullptr ? properties->GetIUnknown() : nullptr)
                              : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask)
{
    return mIEffectDescriptorV2 ? mIEffectDescriptorV2->AddControlMIDINode (nodeID, nodeType, name, channelMask) : AAX_ERROR_UNIMPLEMENTED;
}
