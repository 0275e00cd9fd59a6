// Direct access to an instance's private data blocks, as the host offers it over ACF.
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

class AAX_IACFPrivateDataAccess : public IACFUnknown
{
public:
    virtual AAX_Result ReadPortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, void* outBuffer) = 0;       // 1
    virtual AAX_Result WritePortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, const void* inBuffer) = 0; // 2

protected:
    ~AAX_IACFPrivateDataAccess() = default;
};

/** {9D5E6E3F-52DE-5EFD-2218-DF1FE3E83F4C} */
inline constexpr acfIID IID_IAAXPrivateDataAccessV1{0x9D5E6E3F, 0x52DE, 0x5EFD, {0x22, 0x18, 0xDF, 0x1F, 0xE3, 0xE8, 0x3F, 0x4C}};
