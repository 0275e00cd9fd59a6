// What a host says about itself during registration: its description host hands
// out feature objects, each of which reports a support level and properties.
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
    virtual AAX_Result AcquireFeatureProperties (const acfUID& featureID, IACFUnknown** outFeatureObject) = 0; // 1

protected:
    ~AAX_IACFDescriptionHost() = default;
};

class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
    virtual AAX_Result SupportLevel (int32_t* outSupportLevel) const = 0;   // 1
    virtual AAX_Result AcquireProperties (IACFUnknown** outProperties) = 0; // 2

protected:
    ~AAX_IACFFeatureInfo() = default;
};

/** {E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5} */
inline constexpr acfIID IID_IAAXDescriptionHostV1{0xE5BC71DF, 0x4C1F, 0x4CC4, {0x81, 0x4A, 0x5A, 0x7D, 0xD0, 0xE7, 0x0E, 0xF5}};
/** {24545609-A7C4-44D4-ABB8-CF13EA9D0BDF} */
inline constexpr acfIID IID_IAAXFeatureInfoV1{0x24545609, 0xA7C4, 0x44D4, {0xAB, 0xB8, 0xCF, 0x13, 0xEA, 0x9D, 0x0B, 0xDF}};
