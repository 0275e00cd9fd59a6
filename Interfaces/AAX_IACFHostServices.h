/*
 * Declares the host's diagnostics calls as three appended versions: V1 asserts and traces, V2 adds
 * a trace with a separate stack priority, and V3 adds an assert-failure handler that takes flags.
 * Each version keeps its parent's slots in order, so one V3 object can be used through any of the
 * three tables.
 */
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

/** The host's diagnostics service, version 1. */
class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual AAX_Result Assert (const char* file, int32_t line, const char* note) = 0;
    virtual AAX_Result Trace (int32_t priority, const char* message) = 0;

protected:
    ~AAX_IACFHostServices() = default;
};

class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
    virtual AAX_Result StackTrace (int32_t priority, int32_t stackPriority, const char* message) = 0;

protected:
    ~AAX_IACFHostServices_V2() = default;
};

class AAX_IACFHostServices_V3 : public AAX_IACFHostServices_V2
{
public:
    /* Takes the same file, line and note as Assert, plus an int32_t flags word. */
    virtual AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags) = 0;

protected:
    ~AAX_IACFHostServices_V3() = default;
};

/** {88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}: the class the host's component factory creates. */
inline constexpr acfCLSID AAXCompID_HostServices{0x88882C2D, 0xEBBC, 0x42EF, {0xC0, 0xAB, 0x89, 0x81, 0xB0, 0xBD, 0x0C, 0xCA}};
/** {96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA} */
inline constexpr acfIID IID_IAAXHostServicesV1{0x96D42C2D, 0xEBBC, 0x41EF, {0xB0, 0xAB, 0x99, 0x91, 0xA0, 0xED, 0x0C, 0xCA}};
/** {A207EE9E-B442-11E4-A71E-12E3F512A338} */
inline constexpr acfIID IID_IAAXHostServicesV2{0xA207EE9E, 0xB442, 0x11E4, {0xA7, 0x1E, 0x12, 0xE3, 0xF5, 0x12, 0xA3, 0x38}};
/** {12BEA399-9A4F-4353-8098-3916FA71898D} */
inline constexpr acfIID IID_IAAXHostServicesV3{0x12BEA399, 0x9A4F, 0x4353, {0x80, 0x98, 0x39, 0x16, 0xFA, 0x71, 0x89, 0x8D}};
