#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IDescriptionHost.h"
#include "ACF/acfdefinition.h"

/** What the host says about itself during registration: its description-host
    interface (features) and its definition (attributes such as its version).
    Either may be missing. */
class AAX_VDescriptionHost final : public AAX_IDescriptionHost
{
public:
    explicit AAX_VDescriptionHost (IACFUnknown* host);
    /** Releases the definition, then the description-host interface. */
    ~AAX_VDescriptionHost() override = default;

    /** A new feature info owned by the caller, or null when the host has no
        description host, refuses the feature or hands back no object. */
    const AAX_IFeatureInfo* AcquireFeatureProperties (const acfUID& featureID) const override;

    bool Supported() const noexcept { return static_cast<bool> (mIDescriptionHost); }
    IACFDefinition* HostDefinition() const noexcept { return mIHostDefinition.get(); }

    AAX_VDescriptionHost (const AAX_VDescriptionHost&) = delete;
    AAX_VDescriptionHost& operator= (const AAX_VDescriptionHost&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFDescriptionHost> mIDescriptionHost;
    AAX_ACFInterfacePtr<IACFDefinition> mIHostDefinition;
};
