#pragma once

#include <memory>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_CACFUnknown.h"
#include "AAX_IEffectDirectData.h"
#include "AAX_IEffectParameters.h"

class AAX_IController;
class AAX_IPrivateDataAccess;
class AAX_VController;

/** The base of an effect object that reads and writes its instance's private
    data directly on the host's timer. The plug-in registers none; the class
    completes the component layer. */
class AAX_CEffectDirectData : public AAX_IEffectDirectData, public CACFUnknown
{
public:
    AAX_CEffectDirectData();
    ~AAX_CEffectDirectData() override;

    ACF_DECLARE_STANDARD_UNKNOWN()
    ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut) override;

    /** -20011 without a host controller; otherwise Initialize_PrivateDataAccess's result. */
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    /** Wraps the host's private-data access for this call only and hands it to
        TimerWakeup_PrivateDataAccess. */
    AAX_Result TimerWakeup (IACFUnknown* iDataAccessInterface) override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) override;

    AAX_CEffectDirectData (const AAX_CEffectDirectData&) = delete;
    AAX_CEffectDirectData& operator= (const AAX_CEffectDirectData&) = delete;

protected:
    /** Runs once the wrappers exist; 0 by default. */
    virtual AAX_Result Initialize_PrivateDataAccess();
    /** Reads or writes private data on the host's timer; 0 by default. */
    virtual AAX_Result TimerWakeup_PrivateDataAccess (AAX_IPrivateDataAccess* iPrivateDataAccess);

    AAX_IController* GetController() noexcept;
    AAX_IACFEffectParameters* GetEffectParameters() noexcept { return mEffectParameters.get(); }

private:
    std::unique_ptr<AAX_VController> mController;
    AAX_ACFInterfacePtr<AAX_IACFEffectParameters> mEffectParameters;
};
