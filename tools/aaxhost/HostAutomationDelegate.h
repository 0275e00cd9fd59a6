#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "HostCallLog.h"
#include "HostObject.h"

namespace aaxhost
{

/** The host's automation delegate, reached through the host controller; offers
    version 1 or nothing. */
class HostAutomationDelegate final : public HostObject<AAX_IACFAutomationDelegate>, public HostCallLog
{
public:
    HostAutomationDelegate (HostRefLedger& ledger, bool offersVersion1);

    AAX_Result RegisterParameter (AAX_CParamID id) override { return record ("RegisterParameter", id); }
    AAX_Result UnregisterParameter (AAX_CParamID id) override { return record ("UnregisterParameter", id); }
    AAX_Result PostSetValueRequest (AAX_CParamID id, double value) const override;
    AAX_Result PostCurrentValue (AAX_CParamID id, double value) const override { return record ("PostCurrentValue", id, value); }
    AAX_Result PostTouchRequest (AAX_CParamID id) override { return record ("PostTouchRequest", id); }
    AAX_Result PostReleaseRequest (AAX_CParamID id) override { return record ("PostReleaseRequest", id); }
    AAX_Result GetTouchState (AAX_CParamID id, AAX_CBoolean* outTouched) override;

    struct SetRequest
    {
        std::string id;
        double value;
    };

    /** The set requests received since the last call, oldest first: a host
        answers each with the value it settles on (its echo). */
    std::vector<SetRequest> takeSetRequests();

private:
    mutable std::mutex requestLock;
    mutable std::vector<SetRequest> setRequests;
};

} // namespace aaxhost
