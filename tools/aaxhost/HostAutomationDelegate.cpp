/*
 * Queues automation set requests under a lock so another thread can collect them, and logs every
 * call. takeSetRequests hands over the whole batch and leaves the queue empty.
 */
#include "HostAutomationDelegate.h"

#include <utility>

namespace aaxhost
{

HostAutomationDelegate::HostAutomationDelegate (HostRefLedger& ledger, bool offersVersion1)
    : HostObject (ledger, "automation delegate", offersVersion1 ? std::vector<acfIID>{IID_IAAXAutomationDelegateV1} : std::vector<acfIID>{})
{
}

AAX_Result HostAutomationDelegate::PostSetValueRequest (AAX_CParamID id, double value) const
{
    {
        const std::lock_guard<std::mutex> guard (requestLock);
        // A null id is stored as an empty string.
        setRequests.push_back ({id == nullptr ? std::string() : std::string (id), value});
    }
    return record ("PostSetValueRequest", id, value);
}

std::vector<HostAutomationDelegate::SetRequest> HostAutomationDelegate::takeSetRequests()
{
    const std::lock_guard<std::mutex> guard (requestLock);
    // The batch is taken and the queue is reset in one step under the lock, so no request is
    // returned twice.
    return std::exchange (setRequests, {});
}

AAX_Result HostAutomationDelegate::GetTouchState (AAX_CParamID id, AAX_CBoolean* outTouched)
{
    *outTouched = 1;
    return record ("GetTouchState", id);
}

} // namespace aaxhost
