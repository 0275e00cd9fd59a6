/*
 * Sends formatted trace messages and assertion failures to the host through the global
 * gAAXHostServices pointer, and does nothing while it is null.
 */
#include "AAX_CHostServices.h"

#include <cstdarg>
#include <cstdio>

#include "AAX_Assert.h"
#include "AAX_VHostServices.h"

AAX_VHostServices* gAAXHostServices = nullptr;

AAX_Result AAX_SendHostTrace (int32_t priority, const char* format, ...)
{
    constexpr AAX_Result formatFailed = -20051;

    // Without host services a trace is dropped and still reported as success.
    if (gAAXHostServices == nullptr)
        return 0;

    char message[512];
    va_list args;
    va_start (args, format);
    // Longer messages are truncated to 511 characters. Only a negative result counts as a
    // formatting failure.
    const auto written = std::vsnprintf (message, sizeof (message), format, args);
    va_end (args);

    if (written < 0)
        return formatFailed;

    return gAAXHostServices->Trace (priority, message);
}

void AAX_ReportAssertionFailure (const char* file, int32_t line, const char* condition)
{
    if (gAAXHostServices != nullptr)
        gAAXHostServices->HandleAssertFailure (file, line, condition, 1);
}
