#pragma once

#include <cstdint>
#include <cstring>

// Basic types of the component layer the host and the plug-in share.

using acfSInt8 = int8_t;
using acfUInt8 = uint8_t;
using acfSInt16 = int16_t;
using acfUInt16 = uint16_t;
using acfSInt32 = int32_t;
using acfUInt32 = uint32_t;
using acfSInt64 = int64_t;
using acfUInt64 = uint64_t;

/** Result of every component-layer call: 0 or positive succeeds, negative fails. */
using ACFRESULT = acfSInt32;

/** A 16-byte identifier with the standard GUID layout: a 32-bit, a 16-bit and a
    16-bit group in the machine's (little-endian) order, then eight bytes as written.
    Identifiers are compared byte for byte.
*/
struct acfUID
{
    acfUInt32 Data1;
    acfUInt16 Data2;
    acfUInt16 Data3;
    acfUInt8 Data4[8];
};
static_assert (sizeof (acfUID) == 16, "identifiers are exactly 16 bytes");

using acfIID = acfUID;
using acfCLSID = acfUID;

inline bool operator== (const acfUID& a, const acfUID& b) noexcept { return std::memcmp (&a, &b, sizeof (acfUID)) == 0; }
inline bool operator!= (const acfUID& a, const acfUID& b) noexcept { return !(a == b); }
