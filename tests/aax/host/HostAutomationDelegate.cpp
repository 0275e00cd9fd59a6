/*
 * Host-side automation delegate that offers V1 only when asked. GetTouchState always reports
 * touched and records the call with its parameter ID.
 */
#include "HostAutomationDelegate.h"

namespace aaxhost
{

HostAutomationDelegate::HostAutomationDelegate (HostRefLedger& ledger, bool offersVersion1)
    : HostObject (ledger, "automation delegate", offersVersion1 ? std::vector<acfIID>{IID_IAAXAutomationDelegateV1} : std::vector<acfIID>{})
{
}

AAX_Result HostAutomationDelegate::GetTouchState (AAX_CParamID id, AAX_CBoolean* outTouched)
{
    *outTouched = 1;
    return record ("GetTouchState", id);
}

} // namespace aaxhost
