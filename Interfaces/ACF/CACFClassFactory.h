#pragma once

#include "../AAX_CACFUnknown.h"
#include "acffactory.h"

/** A class factory around one creation function. The library registers no
    stand-alone components, so nothing creates one; it exists for plug-ins that do. */
class CACFClassFactory final : public IACFClassFactory, public CACFUnknown
{
public:
    using CreateFunction = ACFRESULT (*) (IACFUnknown* pUnkHost, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut);

    explicit CACFClassFactory (CreateFunction createFunction) noexcept
        : mCreate (createFunction)
    {
    }
    ~CACFClassFactory() override = default;

    ACF_DECLARE_STANDARD_UNKNOWN()

    ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut) override;

    /** ACF_E_UNEXPECTED without a creation function, ACF_E_INVALIDARG for a null
        context or out location, ACF_CLASS_E_NOAGGREGATION for an outer unknown
        unless IID_IACFUnknown is asked; otherwise what the function returns. */
    ACFRESULT CreateInstance (IACFUnknown* pUnkHost, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut) override;

private:
    CreateFunction mCreate;
};
