/*
 * Collects a plug-in's traces and assertion reports under one mutex, and is served by the host
 * factory only for the host-services versions it offers.
 */
#include "HostServices.h"

namespace aaxhost
{

HostServices::HostServices (HostRefLedger& ledger, std::initializer_list<int> versions)
    : HostObject (ledger, "host services",
                  pickVersions ({IID_IAAXHostServicesV1, IID_IAAXHostServicesV2, IID_IAAXHostServicesV3}, versions))
{
}

void HostServices::installIn (HostUnknown& host)
{
    host.factory().install (AAXCompID_HostServices, [this] (const acfIID& iid, void** ppOut)
                            {
        // Only the versions offered can be created; the unknown itself is not a service.
        if (! offers (iid))
            return ACF_E_NOINTERFACE;

        return QueryInterface (iid, ppOut); });
}

AAX_Result HostServices::Assert (const char* file, int32_t line, const char* note)
{
    return HandleAssertFailure (file, line, note, 0);
}

AAX_Result HostServices::Trace (int32_t priority, const char* message)
{
    const std::lock_guard<std::mutex> guard (lock);
    traceLines.push_back ({priority, message});
    // Returns traceAnswer rather than a fixed success.
    return traceAnswer;
}

AAX_Result HostServices::StackTrace (int32_t priority, int32_t, const char* message)
{
    // The stack depth is ignored, and the call is recorded as a plain trace.
    return Trace (priority, message);
}

AAX_Result HostServices::HandleAssertFailure (const char* file, int32_t line, const char* note, int32_t flags)
{
    const std::lock_guard<std::mutex> guard (lock);
    assertReports.push_back ({file, line, note, flags});
    // Always reports 0, whatever flags were given.
    return 0;
}

std::vector<HostServices::TraceLine> HostServices::traces() const
{
    const std::lock_guard<std::mutex> guard (lock);
    // Returns a copy taken under the lock.
    return traceLines;
}

std::vector<HostServices::AssertReport> HostServices::asserts() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return assertReports;
}

} // namespace aaxhost
