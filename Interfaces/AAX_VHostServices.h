#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IHostServices.h"

/** The host's diagnostics service in every version the host offers, each created
    through the host's component factory. A missing version makes the operations
    that need it answer -20004 or -20009.
*/
class AAX_VHostServices final : public AAX_IHostServices
{
public:
    /** Throws ACF_E_POINTER (as an ACFRESULT) when the host answers the component
        factory query with success but no factory; a failed query or a null host
        leaves every version missing. */
    explicit AAX_VHostServices (IACFUnknown* host);
    ~AAX_VHostServices() override = default;

    /** Version 3; -20004 without it. */
    AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags) const override;
    /** Version 1; -20004 without it. */
    AAX_Result Trace (int32_t priority, const char* message) const override;
    /** Version 2; -20009 without it. */
    AAX_Result StackTrace (int32_t priority, int32_t stackPriority, const char* message) const override;

    AAX_VHostServices (const AAX_VHostServices&) = delete;
    AAX_VHostServices& operator= (const AAX_VHostServices&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFHostServices> mIHostServices;
    AAX_ACFInterfacePtr<AAX_IACFHostServices_V2> mIHostServicesV2;
    AAX_ACFInterfacePtr<AAX_IACFHostServices_V3> mIHostServicesV3;
};
