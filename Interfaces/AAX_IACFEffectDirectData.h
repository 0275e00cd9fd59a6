#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

/** An effect object with direct access to its instance's private data, as the
    host calls it; version 2 extends version 1. Nothing in this plug-in creates one. */
class AAX_IACFEffectDirectData : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result TimerWakeup (IACFUnknown* iDataAccessInterface) = 0;

protected:
    ~AAX_IACFEffectDirectData() = default;
};

class AAX_IACFEffectDirectData_V2 : public AAX_IACFEffectDirectData
{
public:
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0;

protected:
    ~AAX_IACFEffectDirectData_V2() = default;
};

/** {964E80AB-434C-5E22-A2E7-E8F4F3D22E2F} */
inline constexpr acfIID IID_IAAXEffectDirectDataV1{0x964E80AB, 0x434C, 0x5E22, {0xA2, 0xE7, 0xE8, 0xF4, 0xF3, 0xD2, 0x2E, 0x2F}};
/** {156EA622-BD2E-11E9-9CB5-2A2AE2DBCCE4} */
inline constexpr acfIID IID_IAAXEffectDirectDataV2{0x156EA622, 0xBD2E, 0x11E9, {0x9C, 0xB5, 0x2A, 0x2A, 0xE2, 0xDB, 0xCC, 0xE4}};
