/*
 * Makes the host's services components, used for traces, stack traces and assertion reports,
 * through the host's component factory.
 */
#include "AAX_VHostServices.h"

#include "AAX_Errors.h"
#include "ACF/acffactory.h"

AAX_VHostServices::AAX_VHostServices (IACFUnknown* host)
{
    AAX_ACFInterfacePtr<IACFComponentFactory> factory;

    // If the host has no factory, the constructor returns with every pointer empty, and each
    // method then answers an error.
    if (ACFFAILED (factory.queryFrom (host, IID_IACFComponentFactory)))
        return;

    // A query that reports success but leaves the pointer empty throws ACF_E_POINTER out of the
    // constructor.
    if (!factory)
        throw ACF_E_POINTER;

    // Each version is made as its own component; a failed creation leaves that pointer null
    // without stopping the others.
    const auto create = [&factory] (const acfIID& iid, void** out)
    {
        if (ACFFAILED (factory->CreateComponent (AAXCompID_HostServices, nullptr, iid, out)))
            *out = nullptr;
    };

    create (IID_IAAXHostServicesV1, mIHostServices.put());
    create (IID_IAAXHostServicesV2, mIHostServicesV2.put());
    create (IID_IAAXHostServicesV3, mIHostServicesV3.put());
}

AAX_Result AAX_VHostServices::HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags) const
{
    return mIHostServicesV3 ? mIHostServicesV3->HandleAssertFailure (file, line, note, flags) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::Trace (int32_t priority, const char* message) const
{
    return mIHostServices ? mIHostServices->Trace (priority, message) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::StackTrace (int32_t priority, int32_t stackPriority, const char* message) const
{
    return mIHostServicesV2 ? mIHostServicesV2->StackTrace (priority, stackPriority, message) : AAX_ERROR_UNIMPLEMENTED;
}
