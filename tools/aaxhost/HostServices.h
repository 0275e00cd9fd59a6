#pragma once

#include <mutex>
#include <string>

#include "AAX_IACFHostServices.h"
#include "HostUnknown.h"

namespace aaxhost
{

/** The host's diagnostics service, offering a chosen set of its versions and
    recording what it receives. Installed in a host unknown's factory. */
class HostServices final : public HostObject<AAX_IACFHostServices_V3>
{
public:
    struct TraceLine
    {
        int32_t priority;
        std::string text;
    };

    struct AssertReport
    {
        std::string file;
        int32_t line;
        std::string condition;
        int32_t flags;
    };

    /** versions: which of 1, 2, 3 the factory can create. */
    HostServices (HostRefLedger& ledger, std::initializer_list<int> versions);

    /** Makes host's factory create this object for the host-services class. */
    void installIn (HostUnknown& host);

    AAX_Result Assert (const char* file, int32_t line, const char* note) override;
    AAX_Result Trace (int32_t priority, const char* message) override;
    AAX_Result StackTrace (int32_t priority, int32_t stackPriority, const char* message) override;
    AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags) override;

    std::vector<TraceLine> traces() const;
    std::vector<AssertReport> asserts() const;

    /** What Trace answers; 0 unless a test wants the host to fail. */
    AAX_Result traceAnswer = 0;

private:
    mutable std::mutex lock;
    std::vector<TraceLine> traceLines;
    std::vector<AssertReport> assertReports;
};

} // namespace aaxhost
