#pragma once

#include "AAX_IACFEffectDirectData.h"

/** A direct-data effect as the library sees it: every version in one. */
class AAX_IEffectDirectData : public AAX_IACFEffectDirectData_V2
{
protected:
    ~AAX_IEffectDirectData() = default;
};
