#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "ACF/acffactory.h"

/** Asks host for its component factory. A failed query (or a null host) gives an
    empty pointer. A query that succeeds with a null factory throws ACF_E_POINTER
    (as an ACFRESULT) when nullIsFault is set, and otherwise gives an empty pointer.
*/
inline AAX_ACFInterfacePtr<IACFComponentFactory> AAX_QueryComponentFactory (IACFUnknown* host, bool nullIsFault)
{
    AAX_ACFInterfacePtr<IACFComponentFactory> factory;

    if (ACFSUCCEEDED (factory.queryFrom (host, IID_IACFComponentFactory)) && !factory && nullIsFault)
        throw ACF_E_POINTER;

    return factory;
}

/** Creates a host object through factory into target; a refused creation leaves
    target empty (giving back anything the host handed out anyway). */
template <typename Interface>
void AAX_CreateHostComponent (IACFComponentFactory& factory, const acfCLSID& classID, const acfIID& iid, AAX_ACFInterfacePtr<Interface>& target)
{
    if (ACFFAILED (factory.CreateComponent (classID, nullptr, iid, target.put())))
        target.reset();
}
