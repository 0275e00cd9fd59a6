/*
 * Lets the host reach the factory by identifier and checks each creation request before the stored
 * function runs.
 */
#include "CACFClassFactory.h"

ACFRESULT CACFClassFactory::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    if (iid == IID_IACFClassFactory)
        return AnswerInterface (static_cast<IACFClassFactory*> (this), ppOut);

    return CACFUnknown::InnerQueryInterface (iid, ppOut);
}

ACFRESULT CACFClassFactory::CreateInstance (IACFUnknown* pUnkHost, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut)
{
    if (mCreate == nullptr)
        return ACF_E_UNEXPECTED;

    if (pUnkHost == nullptr || ppOut == nullptr)
        return ACF_E_INVALIDARG;

    *ppOut = nullptr;

    // ppOut is already null here, so a request refused for aggregation leaves the caller nothing.
    if (pUnkOuter != nullptr && iid != IID_IACFUnknown)
        return ACF_CLASS_E_NOAGGREGATION;

    return mCreate (pUnkHost, pUnkOuter, iid, ppOut);
}
