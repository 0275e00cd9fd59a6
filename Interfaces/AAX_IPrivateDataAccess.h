// Direct access to an instance's private data blocks, as the plug-in sees it.
#pragma once

#include "AAX.h"

class AAX_IPrivateDataAccess
{
public:
    virtual ~AAX_IPrivateDataAccess() {}

    virtual AAX_Result ReadPortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, void* outBuffer) = 0;
    virtual AAX_Result WritePortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, const void* inBuffer) = 0;
};
