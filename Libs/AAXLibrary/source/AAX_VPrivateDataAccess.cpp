/*
 * Wraps a host object's private-data interface, queried once at construction, and forwards direct
 * port reads and writes to it. Each call returns AAX_ERROR_NULL_OBJECT while that interface is
 * empty.
 */
#include "AAX_VPrivateDataAccess.h"

#include "AAX_Errors.h"

AAX_VPrivateDataAccess::AAX_VPrivateDataAccess (IACFUnknown* hostObject)
{
    mIPrivateDataAccess.queryFrom (hostObject, IID_IAAXPrivateDataAccessV1);
}

AAX_Result AAX_VPrivateDataAccess::ReadPortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, void* outBuffer)
{
    return mIPrivateDataAccess ? mIPrivateDataAccess->ReadPortDirect (fieldIndex, offset, size, outBuffer) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPrivateDataAccess::WritePortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, const void* inBuffer)
{
    return mIPrivateDataAccess ? mIPrivateDataAccess->WritePortDirect (fieldIndex, offset, size, inBuffer) : AAX_ERROR_NULL_OBJECT;
}
