#include "AAX_VDescriptionHost.h"

#include "AAX_VFeatureInfo.h"

AAX_VDescriptionHost::AAX_VDescriptionHost (IACFUnknown* host)
{
    mIDescriptionHost.queryFrom (host, IID_IAAXDescriptionHostV1);
    mIHostDefinition.queryFrom (host, IID_IACFDefinition);
}

const AAX_IFeatureInfo* AAX_VDescriptionHost::AcquireFeatureProperties (const acfUID& featureID) const
{
    if (!mIDescriptionHost)
        return nullptr;

    // The feature object is not released here: whether its reference comes back
    // belongs to the host's contract.
    IACFUnknown* featureObject = nullptr;

    if (ACFFAILED (mIDescriptionHost->AcquireFeatureProperties (featureID, &featureObject)) || featureObject == nullptr)
        return nullptr;

    return new AAX_VFeatureInfo (featureID, featureObject);
}
