// A host property map as it arrives over ACF: three versions.
#pragma once

#include "AAX.h"
#include "AAX_Properties.h"
#include "ACF/acfunknown.h"

// Slot numbers continue across the three versions. The getters return AAX_CBoolean instead of
// AAX_Result, so their answer is a yes or a no with no error code.
class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    // The value comes back only through outValue; the boolean result tells the caller whether to
    // read it.
    virtual AAX_CBoolean GetProperty (AAX_EProperty propertyID, AAX_CPropertyValue* outValue) const = 0; // 1
    virtual AAX_Result AddProperty (AAX_EProperty propertyID, AAX_CPropertyValue value) = 0;             // 2
    virtual AAX_Result RemoveProperty (AAX_EProperty propertyID) = 0;                                    // 3

protected:
    ~AAX_IACFPropertyMap() = default;
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    // Stores count identifier triads under one property; the matching getter hands back a pointer
    // to const triads and a count, rather than filling caller storage.
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad* ids, uint32_t count) = 0;                 // 4
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad** outIDs, uint32_t* outCount) const = 0; // 5

protected:
    ~AAX_IACFPropertyMap_V2() = default;
};

class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
public:
    // Pointer-valued properties get their own pair typed AAX_CPointerPropertyValue, kept apart
    // from the plain AAX_CPropertyValue pair in V1.
    virtual AAX_CBoolean GetPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue* outValue) const = 0; // 6
    virtual AAX_Result AddPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue value) = 0;             // 7

protected:
    ~AAX_IACFPropertyMap_V3() = default;
};

/** {A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA} */
inline constexpr acfIID AAXCompID_PropertyMap{0xA587AD3D, 0xD53C, 0x4ADC, {0xD0, 0xDD, 0xD9, 0xD1, 0x2D, 0xDD, 0xDC, 0xDA}};
/** {96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE} */
inline constexpr acfIID IID_IAAXPropertyMapV1{0x96EE2C2D, 0xEECC, 0x5EFF, {0xE2, 0xD7, 0xE8, 0x49, 0xE3, 0xE2, 0xEE, 0xEE}};
/** {7177DF80-7C9C-11E2-B92A-0800200C9A66} */
inline constexpr acfIID IID_IAAXPropertyMapV2{0x7177DF80, 0x7C9C, 0x11E2, {0xB9, 0x2A, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66}};
/** {6D4AB208-D34B-4368-B4F1-58BC243F45C9} */
inline constexpr acfIID IID_IAAXPropertyMapV3{0x6D4AB208, 0xD34B, 0x4368, {0xB4, 0xF1, 0x58, 0xBC, 0x24, 0x3F, 0x45, 0xC9}};
