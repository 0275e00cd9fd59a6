#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_IViewContainer.h"

/** The host window holding the plug-in's view, in its three versions. The host
    owns the container's lifetime: the wrapper takes references while querying
    but never gives them back, it only forgets its pointers when destroyed.
    Lives from one SetViewContainer with an object to the next. */
class AAX_VViewContainer final : public AAX_IViewContainer
{
public:
    explicit AAX_VViewContainer (IACFUnknown* viewContainer);
    ~AAX_VViewContainer() override;

    /** The container's type; 0 without version 1. */
    int32_t GetType() override;
    /** The native parent; null without version 1. */
    void* GetPtr() override;
    AAX_Result GetModifiers (uint32_t* outModifiers) override;
    /** 0 without version 1: a host without a container has nothing to resize. */
    AAX_Result SetViewSize (AAX_Point& inSize) override;
    AAX_Result HandleParameterMouseDown (AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseDrag (AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseUp (AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseEnter (AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseExit (AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers) override;
    AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers) override;
    AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers) override;

    AAX_VViewContainer (const AAX_VViewContainer&) = delete;
    AAX_VViewContainer& operator= (const AAX_VViewContainer&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFViewContainer> mIViewContainer;
    AAX_ACFInterfacePtr<AAX_IACFViewContainer_V2> mIViewContainerV2;
    AAX_ACFInterfacePtr<AAX_IACFViewContainer_V3> mIViewContainerV3;
};
