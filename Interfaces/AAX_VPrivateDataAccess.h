#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFPrivateDataAccess.h"
#include "AAX_IPrivateDataAccess.h"

/** A host's direct access to private data; -20004 without it. Lives for the
    duration of one call that the host makes with the object. */
class AAX_VPrivateDataAccess final : public AAX_IPrivateDataAccess
{
public:
    explicit AAX_VPrivateDataAccess (IACFUnknown* hostObject);
    ~AAX_VPrivateDataAccess() override = default;

    AAX_Result ReadPortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, void* outBuffer) override;
    AAX_Result WritePortDirect (AAX_CFieldIndex fieldIndex, uint32_t offset, uint32_t size, const void* inBuffer) override;

    AAX_VPrivateDataAccess (const AAX_VPrivateDataAccess&) = delete;
    AAX_VPrivateDataAccess& operator= (const AAX_VPrivateDataAccess&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFPrivateDataAccess> mIPrivateDataAccess;
};
