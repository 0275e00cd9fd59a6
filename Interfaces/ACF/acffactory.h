#pragma once

#include "acfunknown.h"

/** Creates plug-in objects for the host (the plug-in registers none of its own). */
class IACFClassFactory : public IACFUnknown
{
public:
    virtual ACFRESULT CreateInstance (IACFUnknown* pUnkHost, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut) = 0;

protected:
    ~IACFClassFactory() = default;
};

/** {80996EEE-7FCF-11D6-ACA8-00306542A024} */
inline constexpr acfIID IID_IACFClassFactory{0x80996EEE, 0x7FCF, 0x11D6, {0xAC, 0xA8, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24}};

/** The host's factory for the host objects the library asks it to create. */
class IACFComponentFactory : public IACFUnknown
{
public:
    virtual ACFRESULT CreateComponent (const acfCLSID& clsid, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut) = 0;

protected:
    ~IACFComponentFactory() = default;
};

/** {382B6A96-7FD0-11D6-BCFE-00306542A024} */
inline constexpr acfIID IID_IACFComponentFactory{0x382B6A96, 0x7FD0, 0x11D6, {0xBC, 0xFE, 0x00, 0x30, 0x65, 0x42, 0xA0, 0x24}};
