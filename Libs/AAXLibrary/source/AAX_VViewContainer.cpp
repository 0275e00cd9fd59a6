/*
 * Wraps a host view container through three interface versions, queried at construction and
 * dropped newest first in the destructor. Version 1 serves the type, native pointer, modifiers,
 * view size and single-parameter mouse down, drag and up. Version 2 adds the multi-parameter mouse
 * events, and version 3 adds mouse enter and exit. A missing version turns each call into a
 * neutral value or AAX_ERROR_UNIMPLEMENTED.
 */
#include "AAX_VViewContainer.h"

#include "AAX_Errors.h"
#include "AAX_MissingVersion.h"

AAX_VViewContainer::AAX_VViewContainer (IACFUnknown* viewContainer)
{
    mIViewContainer.queryFrom (viewContainer, IID_IAAXViewContainerV1);
    mIViewContainerV2.queryFrom (viewContainer, IID_IAAXViewContainerV2);
    mIViewContainerV3.queryFrom (viewContainer, IID_IAAXViewContainerV3);
}

AAX_VViewContainer::~AAX_VViewContainer()
{
    // Released in the reverse order of acquisition, newest version first.
    mIViewContainerV3.drop();
    mIViewContainerV2.drop();
    mIViewContainer.drop();
}

int32_t AAX_VViewContainer::GetType()
{
    // 0 is the answer without a container.
    return mIViewContainer ? mIViewContainer->GetType() : 0;
}

void* AAX_VViewContainer::GetPtr()
{
    return mIViewContainer ? mIViewContainer->GetPtr() : nullptr;
}

AAX_Result AAX_VViewContainer::GetModifiers (uint32_t* outModifiers)
{
    // The modifiers output goes to AAX_AnswerWithoutVersion when version 1 is absent.
    return mIViewContainer ? mIViewContainer->GetModifiers (outModifiers) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outModifiers);
}

AAX_Result AAX_VViewContainer::SetViewSize (AAX_Point& inSize)
{
    // Without a container, a resize reports success although nothing is resized, unlike the other
    // calls, which report AAX_ERROR_UNIMPLEMENTED.
    return mIViewContainer ? mIViewContainer->SetViewSize (inSize) : AAX_SUCCESS;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDown (AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseDown (parameterID, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDrag (AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseDrag (parameterID, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseUp (AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseUp (parameterID, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseEnter (AAX_CParamID parameterID, uint32_t modifiers)
{
    // Enter and exit need version 3. A host offering versions 1 and 2 handles every other mouse
    // event but refuses these.
    return mIViewContainerV3 ? mIViewContainerV3->HandleParameterMouseEnter (parameterID, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseExit (AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainerV3 ? mIViewContainerV3->HandleParameterMouseExit (parameterID, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDown (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers)
{
    // num is passed on unchanged as the count of entries in parameterIDs.
    return mIViewContainerV2 ? mIViewContainerV2->HandleMultipleParametersMouseDown (parameterIDs, num, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDrag (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers)
{
    return mIViewContainerV2 ? mIViewContainerV2->HandleMultipleParametersMouseDrag (parameterIDs, num, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseUp (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers)
{
    return mIViewContainerV2 ? mIViewContainerV2->HandleMultipleParametersMouseUp (parameterIDs, num, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}
