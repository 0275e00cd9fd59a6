#pragma once

#include "AAX.h"

/** Formats a trace line (at most 511 characters; longer ones are cut) and sends it
    to the host with the given priority (AAX_ETracePriorityHost). Returns the
    host's answer, 0 when there are no host services, -20051 when the format
    cannot be expanded. Any thread; nothing is allocated.
*/
AAX_Result AAX_SendHostTrace (int32_t priority, const char* format, ...)
#if defined(__GNUC__)
    __attribute__ ((format (printf, 2, 3)))
#endif
    ;

/** Reports a failed internal condition to the host (flags 1); does nothing
    without host services. The caller always carries on. */
void AAX_ReportAssertionFailure (const char* file, int32_t line, const char* condition);

/** Checks an internal condition; a failure is reported to the host and the code
    after the check still runs. */
#define AAX_ASSERT(condition)                                            \
    do                                                                   \
    {                                                                    \
        if (!(condition))                                                \
            AAX_ReportAssertionFailure (__FILE__, __LINE__, #condition); \
    } while (false)
