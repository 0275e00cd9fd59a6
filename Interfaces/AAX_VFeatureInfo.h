#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IFeatureInfo.h"

/** One host feature, as the description host hands it out; owned by the caller. */
class AAX_VFeatureInfo final : public AAX_IFeatureInfo
{
public:
    /** Keeps a copy of featureID and queries the feature-info interface from featureObject. */
    AAX_VFeatureInfo (const acfUID& featureID, IACFUnknown* featureObject);
    ~AAX_VFeatureInfo() override = default;

    /** -20004 (level cleared) without the feature-info interface. */
    AAX_Result SupportLevel (int32_t* outSupportLevel) const override;
    const AAX_IPropertyMap* AcquireProperties() const override;
    const acfUID& ID() const override { return mID; }

    AAX_VFeatureInfo (const AAX_VFeatureInfo&) = delete;
    AAX_VFeatureInfo& operator= (const AAX_VFeatureInfo&) = delete;

private:
    acfUID mID;
    AAX_ACFInterfacePtr<AAX_IACFFeatureInfo> mIFeatureInfo;
};
