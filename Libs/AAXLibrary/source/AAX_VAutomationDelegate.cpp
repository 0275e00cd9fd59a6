/*
 * Forwards automation calls to the host's automation delegate interface and sends name-change
 * notifications through the V2 controller interface. Both interfaces are queried once, in the
 * constructor. Each call checks that its own interface was found and otherwise returns an error.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_Errors.h"
#include "AAX_MissingVersion.h"

namespace
{
// Notification that a parameter's name changed; its data is the identifier.
constexpr AAX_CTypeID parameterNameChangedNotification = 0x4158706E; // 'AXpn'
// Identifiers are accepted only up to 31 characters, since the scan must find the terminator
// within 32 bytes.
constexpr size_t longestScannedIdentifier = 32;
} // namespace

AAX_VAutomationDelegate::AAX_VAutomationDelegate (IACFUnknown* controller)
{
    // Either query may fail on its own. The automation calls and ParameterNameChanged each depend
    // only on their own interface.
    mIAutomationDelegate.queryFrom (controller, IID_IAAXAutomationDelegateV1);
    mIControllerV2.queryFrom (controller, IID_IAAXControllerV2);
}

AAX_Result AAX_VAutomationDelegate::RegisterParameter (AAX_CParamID parameterID)
{
    return mIAutomationDelegate ? mIAutomationDelegate->RegisterParameter (parameterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::UnregisterParameter (AAX_CParamID parameterID)
{
    return mIAutomationDelegate ? mIAutomationDelegate->UnregisterParameter (parameterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostSetValueRequest (AAX_CParamID parameterID, double normalizedValue) const
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostSetValueRequest (parameterID, normalizedValue) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostCurrentValue (AAX_CParamID parameterID, double normalizedValue) const
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostCurrentValue (parameterID, normalizedValue) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostTouchRequest (AAX_CParamID parameterID)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostTouchRequest (parameterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostReleaseRequest (AAX_CParamID parameterID)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostReleaseRequest (parameterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::GetTouchState (AAX_CParamID parameterID, AAX_CBoolean* outTouched)
{
    return mIAutomationDelegate ? mIAutomationDelegate->GetTouchState (parameterID, outTouched)
                                : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outTouched);
}

AAX_Result AAX_VAutomationDelegate::ParameterNameChanged (AAX_CParamID parameterID)
{
    // Checked before the identifier, so an older controller reports unimplemented even for a null
    // ID.
    if (!mIControllerV2)
        return AAX_ERROR_UNIMPLEMENTED;

    if (parameterID == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // Reads byte by byte so that nothing past the terminating zero is touched.
    size_t length = 0;

    while (length < longestScannedIdentifier && parameterID[length] != 0)
        ++length;

    // Empty identifiers and those with no terminator in the first 32 bytes are rejected.
    if (length == 0 || length == longestScannedIdentifier)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // The size includes the terminating zero, e.g. "Gain" sends 5 bytes.
    return mIControllerV2->SendNotification (parameterNameChangedNotification, parameterID, static_cast<uint32_t> (length + 1));
}
