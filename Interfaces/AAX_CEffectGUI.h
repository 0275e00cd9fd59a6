#pragma once

#include <memory>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_CACFUnknown.h"
#include "AAX_IController.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_ITransport.h"
#include "AAX_IViewContainer.h"

class AAX_VController;
class AAX_VTransport;
class AAX_VViewContainer;

/** The base of the effect's editor object. A derived class builds its contents,
    places them into the host's view container and takes them out again; the base
    keeps the host's controller, transport and view container and the effect's
    data model. All calls come on the host's user-interface thread.
*/
class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown
{
public:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI() override;

    ACF_DECLARE_STANDARD_UNKNOWN()
    ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut) override;

    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) override;
    AAX_Result SetViewContainer (IACFUnknown* iViewContainer) override;
    AAX_Result GetViewSize (AAX_Point* oViewSize) const override;
    AAX_Result Draw (AAX_Point* iTopLeft, AAX_Point* iBottomRight) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated (AAX_CParamID iParameterID) override;
    AAX_Result GetCustomLabel (int32_t iSelector, AAX_IString* oString) const override;
    AAX_Result SetControlHighlightInfo (AAX_CParamID iParameterID, AAX_CBoolean iIsHighlighted, AAX_EHighlightColor iColor) override;
    AAX_Result HostWindowActivated (AAX_CBoolean iIsActive) override;

    AAX_CEffectGUI (const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator= (const AAX_CEffectGUI&) = delete;

protected:
    /** Builds the editor's contents. */
    virtual void CreateViewContents() = 0;
    /** Places the contents into the view container the base now holds. */
    virtual void CreateViewContainer() = 0;
    /** Takes the contents out of the view container and releases them. */
    virtual void DeleteViewContainer() = 0;
    /** Reports every parameter through ParameterUpdated, in index order. */
    virtual void UpdateAllParameters();

    AAX_IController* GetController() noexcept;
    const AAX_IController* GetController() const noexcept;
    AAX_ITransport* Transport() noexcept;
    const AAX_ITransport* Transport() const noexcept;
    /** The attached container; null while none is attached. */
    AAX_IViewContainer* GetViewContainer() const noexcept;
    /** The attached container's type and native parent window. */
    int32_t GetViewContainerType() const;
    void* GetViewContainerPtr() const;
    /** The data model of the same instance; null when the host gave none. */
    AAX_IEffectParameters* GetEffectParameters() const;

private:
    std::unique_ptr<AAX_VController> mController;
    AAX_ACFInterfacePtr<AAX_IACFEffectParameters> mEffectParameters;
    std::unique_ptr<AAX_VViewContainer> mViewContainer;
    std::unique_ptr<AAX_VTransport> mTransport;
};
