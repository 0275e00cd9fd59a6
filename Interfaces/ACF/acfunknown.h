#pragma once

#include "acfresult.h"

/** The base of every interface that crosses the host boundary.

    Objects are never deleted through an interface pointer: the last Release frees
    them, so the destructor is protected and not virtual (a virtual one would move
    QueryInterface, AddRef and Release from the first three table slots).
*/
class IACFUnknown
{
public:
    /** Writes the interface answering iid to ppOut and takes one reference on it, or
        writes null and returns ACF_E_NOINTERFACE. */
    virtual ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) = 0;
    /** Returns the new reference count. Callable from any thread. */
    virtual acfUInt32 AddRef() = 0;
    /** Returns the new reference count; the release that reaches 0 frees the object. */
    virtual acfUInt32 Release() = 0;

protected:
    ~IACFUnknown() = default;
};

/** {00000000-0000-0000-C000-000000000046}: the same bytes as the COM IUnknown id. */
inline constexpr acfIID IID_IACFUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
