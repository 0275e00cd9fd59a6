// The host's automation delegate as it arrives over ACF. Its second version is
// the controller's version 2, whose notification method carries name changes.
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter (AAX_CParamID parameterID) = 0;                                 // 1
    virtual AAX_Result UnregisterParameter (AAX_CParamID parameterID) = 0;                               // 2
    virtual AAX_Result PostSetValueRequest (AAX_CParamID parameterID, double normalizedValue) const = 0; // 3
    virtual AAX_Result PostCurrentValue (AAX_CParamID parameterID, double normalizedValue) const = 0;    // 4
    virtual AAX_Result PostTouchRequest (AAX_CParamID parameterID) = 0;                                  // 5
    virtual AAX_Result PostReleaseRequest (AAX_CParamID parameterID) = 0;                                // 6
    virtual AAX_Result GetTouchState (AAX_CParamID parameterID, AAX_CBoolean* outTouched) = 0;           // 7

protected:
    ~AAX_IACFAutomationDelegate() = default;
};

/** {9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E} */
inline constexpr acfIID IID_IAAXAutomationDelegateV1{0x9D5E3D3D, 0x42DC, 0x5EFA, {0x22, 0x17, 0xEE, 0xE2, 0xE8, 0xE5, 0x3E, 0x2E}};
