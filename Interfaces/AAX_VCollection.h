#pragma once

#include <memory>
#include <vector>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFCollection.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"

/** The host's plug-in collection for one registration: its collection interface
    (made through the host's component factory), the host's description, and
    every descriptor and property map made through it. Forwards answer -20004
    without the collection interface. Lives for one AAXRegisterPlugin call. */
class AAX_VCollection final : public AAX_ICollection
{
public:
    /** Holds host; throws ACF_E_POINTER when the host answers the factory query
        with a null factory (everything taken so far is given back). */
    explicit AAX_VCollection (IACFUnknown* host);
    /** Deletes its descriptors, then its property maps, then releases the host's
        description, the collection interface and the host. */
    ~AAX_VCollection() override;

    /** Null when the host makes no effect descriptor. */
    AAX_IEffectDescriptor* NewDescriptor() override;
    /** -20004 for a descriptor that is not one of ours. */
    AAX_Result AddEffect (const char* effectID, AAX_IEffectDescriptor* effectDescriptor) override;
    AAX_Result SetManufacturerName (const char* name) override;
    AAX_Result AddPackageName (const char* name) override;
    AAX_Result SetPackageVersion (uint32_t version) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* properties) override;
    /** The host's 32-bit version attribute: -20044 for a null out location,
        -20004 without the host's definition, -20043 when it is not 4 bytes,
        or the host's refusal. */
    AAX_Result GetHostVersion (uint32_t* outVersion) const override;
    const AAX_IDescriptionHost* DescriptionHost() const override;
    AAX_IDescriptionHost* DescriptionHost() override;
    IACFDefinition* HostDefinition() const override;

    /** The host's collection object (null when the host made none). */
    IACFUnknown* GetIUnknown() const noexcept { return mICollection.get(); }

    AAX_VCollection (const AAX_VCollection&) = delete;
    AAX_VCollection& operator= (const AAX_VCollection&) = delete;

private:
    AAX_ACFInterfacePtr<IACFUnknown> mHost;
    AAX_ACFInterfacePtr<AAX_IACFCollection> mICollection;
    AAX_VDescriptionHost mDescriptionHost;
    std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mEffectDescriptors;
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
