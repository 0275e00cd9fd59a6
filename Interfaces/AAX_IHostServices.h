#pragma once

#include "AAX.h"

/** The library's view of the host's diagnostics service. */
class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() {}

    /** Reports a failed condition: source file path, line, condition text, flags. */
    virtual AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags) const = 0;
    /** Sends one trace line with a priority. */
    virtual AAX_Result Trace (int32_t priority, const char* message) const = 0;
    virtual AAX_Result StackTrace (int32_t priority, int32_t stackPriority, const char* message) const = 0;
};
