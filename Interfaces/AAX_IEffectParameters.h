#pragma once

#include "AAX_IACFEffectParameters.h"

/** The effect's data model as the library and the framework's adaptor see it:
    every version of the host interface in one. */
class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4
{
protected:
    ~AAX_IEffectParameters() = default;
};
