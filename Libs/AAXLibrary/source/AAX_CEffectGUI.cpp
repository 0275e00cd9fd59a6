/*
 * Base class for a plug-in's editor object bound to one host controller. Initialize wraps the
 * controller and transport, queries the effect parameters and, only if they exist, calls
 * CreateViewContents. The host later supplies a view through SetViewContainer, which calls
 * CreateViewContainer and then pushes every parameter through ParameterUpdated; a null container
 * calls DeleteViewContainer instead. Uninitialize detaches the container before releasing the host
 * objects. Most notification and drawing hooks succeed without acting until a derived class
 * overrides them.
 */
#include "AAX_CEffectGUI.h"

#include "AAX_Assert.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

// The derived part is gone by now, so only the base's own members are let go
// here; a derived class detaches its contents in its own destructor.
AAX_CEffectGUI::~AAX_CEffectGUI()
{
    releaseHostObjects();
    mViewContainer.reset();
}

ACFRESULT AAX_CEffectGUI::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    if (iid == IID_IAAXEffectGUIV1 || iid == IID_IAAXEffectGUIV2)
        return AnswerInterface (static_cast<AAX_IEffectGUI*> (this), ppOut);

    return CACFUnknown::InnerQueryInterface (iid, ppOut);
}

//==============================================================================
AAX_Result AAX_CEffectGUI::Initialize (IACFUnknown* iController)
{
    // The controller wrapper is created before the null check, so GetController returns a wrapper
    // even when Initialize then fails.
    mController = std::make_unique<AAX_VController> (iController);

    if (iController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    mEffectParameters.queryFrom (iController, IID_IAAXEffectParametersV1);
    mTransport = std::make_unique<AAX_VTransport> (iController);

    // Without its data model an editor has nothing to show and would fail at
    // the first use; refuse here instead.
    if (!mEffectParameters)
        return AAX_ERROR_NULL_OBJECT;

    // Runs only after the parameters were obtained, so the contents can read them.
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    // The container is detached first, so DeleteViewContainer runs while the controller and
    // parameters still exist.
    if (mViewContainer != nullptr)
        SetViewContainer (nullptr);

    releaseHostObjects();
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::releaseHostObjects() noexcept
{
    mEffectParameters.reset();
    mController.reset();
    mTransport.reset();
}

AAX_Result AAX_CEffectGUI::SetViewContainer (IACFUnknown* iViewContainer)
{
    if (iViewContainer == nullptr)
    {
        // The derived class removes its view before the wrapper goes, so it can still reach the
        // container.
        DeleteViewContainer();
        mViewContainer.reset();
        return AAX_SUCCESS;
    }

    if (!mEffectParameters)
        return AAX_ERROR_NULL_OBJECT; // refused at Initialize: there are no contents to attach

    // Any earlier container wrapper is replaced here without DeleteViewContainer being called.
    mViewContainer = std::make_unique<AAX_VViewContainer> (iViewContainer);
    CreateViewContainer();
    // Pushes every current value, so a newly attached view starts in step with the parameters.
    UpdateAllParameters();
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::UpdateAllParameters()
{
    if (!mEffectParameters)
        return;

    int32_t count = 0;

    // If the count cannot be read, the method traces and returns without updating any parameter.
    if (mEffectParameters->GetNumberOfParameters (&count) != AAX_SUCCESS)
    {
        AAX_SendHostTrace (AAX_eTracePriorityHost_Critical, "AAX_CEffectGUI::UpdateAllParameters - error getting the number of parameters");
        return;
    }

    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CString identifier;

        // Indices whose identifier cannot be read are skipped, and the rest go out in index order.
        if (mEffectParameters->GetParameterIDFromIndex (i, &identifier) == AAX_SUCCESS)
            ParameterUpdated (identifier.Get());
    }
}

//==============================================================================
AAX_Result AAX_CEffectGUI::NotificationReceived (AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::GetViewSize (AAX_Point*) const { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::Draw (AAX_Point*, AAX_Point*) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::TimerWakeup() { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::ParameterUpdated (AAX_CParamID) { return AAX_SUCCESS; }
// Reports no custom label unless a derived class overrides this.
AAX_Result AAX_CEffectGUI::GetCustomLabel (int32_t, AAX_IString*) const { return AAX_ERROR_NULL_OBJECT; }
AAX_Result AAX_CEffectGUI::SetControlHighlightInfo (AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectGUI::HostWindowActivated (AAX_CBoolean) { return AAX_SUCCESS; }

//==============================================================================
AAX_IController* AAX_CEffectGUI::GetController() noexcept { return mController.get(); }
const AAX_IController* AAX_CEffectGUI::GetController() const noexcept { return mController.get(); }
AAX_ITransport* AAX_CEffectGUI::Transport() noexcept { return mTransport.get(); }
const AAX_ITransport* AAX_CEffectGUI::Transport() const noexcept { return mTransport.get(); }
AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer() const noexcept { return mViewContainer.get(); }

int32_t AAX_CEffectGUI::GetViewContainerType() const
{
    // Without a container, the type reads as the NULL container type and the pointer reads as
    // null.
    return mViewContainer != nullptr ? mViewContainer->GetType() : AAX_eViewContainer_Type_NULL;
}

void* AAX_CEffectGUI::GetViewContainerPtr() const
{
    return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr;
}

AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters() const
{
    // The controller hands out the effect object of this plug-in instance,
    // whose first interface version is the start of the full interface chain.
    return static_cast<AAX_IEffectParameters*> (mEffectParameters.get());
}
