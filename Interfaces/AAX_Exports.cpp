// The seven entry points the host calls by name. This file is compiled into the
// plug-in binary itself (the framework's adaptor includes it), never into the
// library, so that each binary exports exactly these symbols.

#include "AAX_CACFUnknown.h"
#include "AAX_CHostServices.h"
#include "AAX_Errors.h"
#include "AAX_Init.h"
#include "AAX_VHostServices.h"
#include "AAX_Version.h"
#include "ACF/acfbaseapi.h"
#include "ACF/acfdefinition.h"

namespace AAXExports
{
/** Runs work and turns anything that escapes it into ACF_E_UNEXPECTED. */
template <typename Work>
ACFRESULT guarded (Work&& work) noexcept
{
    try
    {
        return work();
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}
} // namespace AAXExports

/** With a host and no services yet, builds the services wrapper (stored only once
    fully built); with services and a null host, deletes them; otherwise nothing. */
ACF_EXPORT ACFRESULT ACFStartup (IACFUnknown* pUnkHost)
{
    return AAXExports::guarded ([pUnkHost]
                                {
        if (gAAXHostServices == nullptr && pUnkHost != nullptr)
        {
            gAAXHostServices = new AAX_VHostServices (pUnkHost);
        }
        else if (gAAXHostServices != nullptr && pUnkHost == nullptr)
        {
            delete gAAXHostServices;
            gAAXHostServices = nullptr;
        }

        return ACF_OK; });
}

ACF_EXPORT ACFRESULT ACFShutdown (IACFUnknown*)
{
    return AAXExports::guarded ([]
                                {
        delete gAAXHostServices;
        gAAXHostServices = nullptr;
        return ACF_OK; });
}

ACF_EXPORT ACFRESULT ACFRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    if (ppPluginDefinition == nullptr)
        return ACF_E_INVALIDARG;

    return AAXExports::guarded ([=]
                                { return AAXRegisterPlugin (pUnkHost, ppPluginDefinition); });
}

/** The plug-in registers no stand-alone components: success with null. */
ACF_EXPORT ACFRESULT ACFRegisterComponent (IACFUnknown*, acfUInt32, IACFComponentDefinition** ppComponentDefinition)
{
    if (ppComponentDefinition == nullptr)
        return ACF_E_INVALIDARG;

    *ppComponentDefinition = nullptr;
    return ACF_OK;
}

/** No class factories either: -20009 with null. */
ACF_EXPORT ACFRESULT ACFGetClassFactory (IACFUnknown*, const acfCLSID&, const acfIID&, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    *ppOut = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

/** The number of live objects: 0 means the library may be unloaded. */
ACF_EXPORT ACFRESULT ACFCanUnloadNow()
{
    return ACFActiveObjectCount.load (std::memory_order_relaxed);
}

ACF_EXPORT ACFRESULT ACFGetSDKVersion (acfUInt64* oSDKVersion)
{
    if (oSDKVersion == nullptr)
        return ACF_E_INVALIDARG;

    *oSDKVersion = (static_cast<acfUInt64> (AAX_SDK_VERSION) << 32) | static_cast<acfUInt64> (AAX_SDK_CURRENT_REVISION);
    return ACF_OK;
}
