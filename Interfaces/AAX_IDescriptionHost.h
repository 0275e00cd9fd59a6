// What the host says about itself during registration.
#pragma once

#include "AAX.h"

class AAX_IFeatureInfo;

class AAX_IDescriptionHost
{
public:
    virtual ~AAX_IDescriptionHost() {}

    // A new feature object owned by the caller, or null when the host does not know the feature.
    virtual const AAX_IFeatureInfo* AcquireFeatureProperties (const acfUID& featureID) const = 0;
};
