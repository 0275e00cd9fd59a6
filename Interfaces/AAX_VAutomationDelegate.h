#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IAutomationDelegate.h"

/** The host's automation delegate. Version 1 carries the parameter calls
    (-20004 without it); version 2 is the controller's version 2, through whose
    notification a parameter's name change is announced (-20009 without it).
    Lives from the effect's Initialize to its Uninitialize; no locks.
*/
class AAX_VAutomationDelegate final : public AAX_IAutomationDelegate
{
public:
    /** Queries both versions from the host controller (null: none). Never throws. */
    explicit AAX_VAutomationDelegate (IACFUnknown* controller);
    ~AAX_VAutomationDelegate() override = default;

    AAX_Result RegisterParameter (AAX_CParamID parameterID) override;
    AAX_Result UnregisterParameter (AAX_CParamID parameterID) override;
    AAX_Result PostSetValueRequest (AAX_CParamID parameterID, double normalizedValue) const override;
    AAX_Result PostCurrentValue (AAX_CParamID parameterID, double normalizedValue) const override;
    AAX_Result PostTouchRequest (AAX_CParamID parameterID) override;
    AAX_Result PostReleaseRequest (AAX_CParamID parameterID) override;
    AAX_Result GetTouchState (AAX_CParamID parameterID, AAX_CBoolean* outTouched) override;
    /** Sends 'AXpn' with the identifier and its length including the zero; an
        identifier that is empty or has no zero within its first 32 bytes gives
        -20001 without reaching the host. */
    AAX_Result ParameterNameChanged (AAX_CParamID parameterID) override;

    AAX_VAutomationDelegate (const AAX_VAutomationDelegate&) = delete;
    AAX_VAutomationDelegate& operator= (const AAX_VAutomationDelegate&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFAutomationDelegate> mIAutomationDelegate;
    AAX_ACFInterfacePtr<AAX_IACFController_V2> mIControllerV2;
};
