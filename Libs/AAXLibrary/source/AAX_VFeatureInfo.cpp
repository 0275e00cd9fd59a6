/*
 * Wraps a feature object that the host returned for one feature ID, answering its support level
 * and handing out its property map.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_Errors.h"
#include "AAX_MissingVersion.h"
#include "AAX_VPropertyMap.h"

AAX_VFeatureInfo::AAX_VFeatureInfo (const acfUID& featureID, IACFUnknown* featureObject)
    : mID (featureID)
{
    mIFeatureInfo.queryFrom (featureObject, IID_IAAXFeatureInfoV1);
}

AAX_Result AAX_VFeatureInfo::SupportLevel (int32_t* outSupportLevel) const
{
    return mIFeatureInfo ? mIFeatureInfo->SupportLevel (outSupportLevel) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outSupportLevel);
}

const AAX_IPropertyMap* AAX_VFeatureInfo::AcquireProperties() const
{
    if (!mIFeatureInfo)
        return nullptr;

    AAX_ACFInterfacePtr<IACFUnknown> properties;

    if (ACFFAILED (mIFeatureInfo->AcquireProperties (reinterpret_cast<IACFUnknown**> (properties.put()))) || !properties)
        return nullptr;

    // The wrapped map is released from its owner, so the caller owns it; a failed or empty
    // acquisition gives null.
    return AAX_VPropertyMap::Acquire (properties.get()).release();
}
