/*
 * Declares the editor contract the host calls through a pure virtual table, reaching the object as
 * an IACFUnknown and asking it for a version id. V2 only appends HostWindowActivated after the V1
 * slots, so one V2 object answers both ids with the same pointer. A caller holding only the V1 id
 * must not use the appended slot.
 */
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "ACF/acfunknown.h"

class AAX_IString;

/** The effect's editor object as the host calls it, version 1; version 2 extends
    it, so one table serves both ids. Method order is the binary contract. */
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0;
    virtual AAX_Result SetViewContainer (IACFUnknown* iViewContainer) = 0;
    virtual AAX_Result GetViewSize (AAX_Point* oViewSize) const = 0;
    virtual AAX_Result Draw (AAX_Point* iTopLeft, AAX_Point* iBottomRight) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    virtual AAX_Result ParameterUpdated (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result GetCustomLabel (int32_t iSelector, AAX_IString* oString) const = 0;
    virtual AAX_Result SetControlHighlightInfo (AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted, AAX_EHighlightColor iColor) = 0;

protected:
    /* Protected and non-virtual, so no caller can delete through this interface and lifetime goes
       through the IACFUnknown base; a virtual destructor here would add a slot and shift every
       later entry in the table. */
    ~AAX_IACFEffectGUI() = default;
};

class AAX_IACFEffectGUI_V2 : public AAX_IACFEffectGUI
{
public:
    virtual AAX_Result HostWindowActivated (AAX_CBoolean iIsActive) = 0;

protected:
    ~AAX_IACFEffectGUI_V2() = default;
};

/** {964E323D-424C-5E1A-2227-282423222E1E} */
inline constexpr acfIID IID_IAAXEffectGUIV1{0x964E323D, 0x424C, 0x5E1A, {0x22, 0x27, 0x28, 0x24, 0x23, 0x22, 0x2E, 0x1E}};
/** {A0A8FB30-7E5D-4B4A-AA00-BC334A420DBB} */
inline constexpr acfIID IID_IAAXEffectGUIV2{0xA0A8FB30, 0x7E5D, 0x4B4A, {0xAA, 0x00, 0xBC, 0x33, 0x4A, 0x42, 0x0D, 0xBB}};
