/*
 * Base class for a plug-in's direct-data object. Initialize wraps the host controller, queries the
 * effect-parameters interface from it, and then returns whatever the Initialize_PrivateDataAccess
 * hook returns. TimerWakeup wraps the host's data-access interface in a wrapper that lives only
 * for that call and passes it to TimerWakeup_PrivateDataAccess. The hooks and the notification
 * handler succeed without acting unless a derived class overrides them, and the destructor calls
 * Uninitialize to drop both host objects.
 */
#include "AAX_CEffectDirectData.h"

#include "AAX_Errors.h"
#include "AAX_VController.h"
#include "AAX_VPrivateDataAccess.h"

AAX_CEffectDirectData::AAX_CEffectDirectData() = default;

AAX_CEffectDirectData::~AAX_CEffectDirectData()
{
    Uninitialize();
}

ACFRESULT AAX_CEffectDirectData::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    if (iid == IID_IAAXEffectDirectDataV1 || iid == IID_IAAXEffectDirectDataV2)
        return AnswerInterface (static_cast<AAX_IEffectDirectData*> (this), ppOut);

    return CACFUnknown::InnerQueryInterface (iid, ppOut);
}

AAX_Result AAX_CEffectDirectData::Initialize (IACFUnknown* iController)
{
    // A null controller fails before any wrapper is made.
    if (iController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    mController = std::make_unique<AAX_VController> (iController);
    mEffectParameters.queryFrom (iController, IID_IAAXEffectParametersV1);
    return Initialize_PrivateDataAccess();
}

AAX_Result AAX_CEffectDirectData::Uninitialize()
{
    mEffectParameters.reset();
    mController.reset();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::TimerWakeup (IACFUnknown* iDataAccessInterface)
{
    // The wrapper is destroyed when this call returns, so the hook must not keep the pointer it is
    // given.
    AAX_VPrivateDataAccess access (iDataAccessInterface);
    return TimerWakeup_PrivateDataAccess (&access);
}

AAX_Result AAX_CEffectDirectData::NotificationReceived (AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::Initialize_PrivateDataAccess()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::TimerWakeup_PrivateDataAccess (AAX_IPrivateDataAccess*)
{
    return AAX_SUCCESS;
}

AAX_IController* AAX_CEffectDirectData::GetController() noexcept
{
    return mController.get();
}
