/*
 * Wraps the host's collection object while the plug-in describes itself. The constructor keeps the
 * host and creates the collection component through the host's factory. Descriptors and property
 * maps made here are owned by this object and handed out as raw pointers valid until it is
 * destroyed. Forwarding calls return NULL_OBJECT when the component could not be created.
 */
#include "AAX_VCollection.h"

#include "AAX_Errors.h"
#include "AAX_HostComponentFactory.h"

AAX_VCollection::AAX_VCollection (IACFUnknown* host)
    : mDescriptionHost (host)
{
    // Keeps a reference to the host so descriptors and maps made later can be created against it.
    mHost.share (host);

    // Without a factory, mICollection stays empty and every forwarding call fails.
    if (auto factory = AAX_QueryComponentFactory (host, true))
        AAX_CreateHostComponent (*factory.get(), AAXCompID_AAXCollection, IID_IAAXCollectionV1, mICollection);
}

AAX_VCollection::~AAX_VCollection()
{
    // Descriptors are released before property maps.
    mEffectDescriptors.clear();
    mPropertyMaps.clear();
}

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    // The returned pointer stays valid as the vector grows, because only the owning pointer moves.
    auto descriptor = std::make_unique<AAX_VEffectDescriptor> (mHost.get());

    // A descriptor the host did not make could only answer -20004; say so at once.
    if (descriptor->GetIUnknown() == nullptr)
        return nullptr;

    mEffectDescriptors.push_back (std::move (descriptor));
    return mEffectDescriptors.back().get();
}

AAX_Result AAX_VCollection::AddEffect (const char* effectID, AAX_IEffectDescriptor* effectDescriptor)
{
    // Only descriptors from NewDescriptor are accepted; any other implementation gets NULL_OBJECT.
    const auto* ours = dynamic_cast<const AAX_VEffectDescriptor*> (effectDescriptor);

    if (!mICollection || ours == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    return mICollection->AddEffect (effectID, ours->GetIUnknown());
}

AAX_Result AAX_VCollection::SetManufacturerName (const char* name)
{
    return mICollection ? mICollection->SetManufacturerName (name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName (const char* name)
{
    return mICollection ? mICollection->AddPackageName (name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion (uint32_t version)
{
    return mICollection ? mICollection->SetPackageVersion (version) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VCollection::NewPropertyMap()
{
    auto map = AAX_VPropertyMap::Create (mHost.get());

    if (map == nullptr)
        return nullptr;

    mPropertyMaps.push_back (std::move (map));
    return mPropertyMaps.back().get();
}

AAX_Result AAX_VCollection::SetProperties (AAX_IPropertyMap* properties)
{
    // A null map is passed to the host as a null unknown.
    return mICollection ? mICollection->SetProperties (properties != nullptr ? properties->GetIUnknown() : nullptr) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::GetHostVersion (uint32_t* outVersion) const
{
    if (outVersion == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    auto* definition = mDescriptionHost.HostDefinition();

    if (definition == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    acfUID typeID{};
    acfUInt32 size = 0;

    if (const auto result = definition->GetAttributeInfo (AAXATTR_Client_Version, &typeID, &size); result != AAX_SUCCESS)
        return result;

    // The reported size is checked before the copy, so a non-4-byte attribute never reaches the
    // 4-byte buffer.
    if (size != sizeof (uint32_t))
        return AAX_ERROR_INVALID_ARGUMENT;

    uint32_t version = 0;

    if (const auto result = definition->CopyAttribute (AAXATTR_Client_Version, typeID, &version, sizeof (version)); result != AAX_SUCCESS)
        return result;

    *outVersion = version;
    return AAX_SUCCESS;
}

const AAX_IDescriptionHost* AAX_VCollection::DescriptionHost() const
{
    // Null when the host lacks description-host support, so callers must check before use.
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

AAX_IDescriptionHost* AAX_VCollection::DescriptionHost()
{
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

IACFDefinition* AAX_VCollection::HostDefinition() const
{
    return mDescriptionHost.HostDefinition();
}
