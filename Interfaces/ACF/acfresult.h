#pragma once

#include "acfbasetypes.h"

// Result values of the component layer.

constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_E_INVALIDARG = static_cast<ACFRESULT> (0x80000003u);  // a required pointer was null
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT> (0x80000004u); // the object does not answer that identifier
constexpr ACFRESULT ACF_E_POINTER = static_cast<ACFRESULT> (0x80000005u);     // the host answered success with a null object
constexpr ACFRESULT ACF_E_UNEXPECTED = static_cast<ACFRESULT> (0x8000FFFFu);  // an exception was stopped at an entry point
constexpr ACFRESULT ACF_CLASS_E_NOAGGREGATION = static_cast<ACFRESULT> (0x80040110u);

inline constexpr bool ACFSUCCEEDED (ACFRESULT r) noexcept { return r >= 0; }
inline constexpr bool ACFFAILED (ACFRESULT r) noexcept { return r < 0; }
