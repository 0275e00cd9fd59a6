// One host feature as registration sees it. The caller owns the object and
// deletes it through this interface.
#pragma once

#include "AAX.h"

class AAX_IPropertyMap;

class AAX_IFeatureInfo
{
public:
    virtual ~AAX_IFeatureInfo() {}

    virtual AAX_Result SupportLevel (int32_t* outSupportLevel) const = 0;
    // A new map of the feature's properties, owned by the caller; null when the host has none.
    virtual const AAX_IPropertyMap* AcquireProperties() const = 0;
    virtual const acfUID& ID() const = 0;
};
