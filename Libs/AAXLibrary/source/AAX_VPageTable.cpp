/*
 * Wraps a host page table. Through MapParameterID and related calls it places parameter IDs in
 * slots on numbered pages, and with version 2 it stores name variations of set lengths for each
 * parameter. Both versions are queried independently from the same object given to the
 * constructor. Unlike the controller and descriptors, a missing version 1 also answers
 * AAX_ERROR_UNIMPLEMENTED, so every call here returns that code when its version is absent.
 */
#include "AAX_VPageTable.h"

#include "AAX_Errors.h"
#include "AAX_MissingVersion.h"

AAX_VPageTable::AAX_VPageTable (IACFUnknown* table)
{
    mIPageTable.queryFrom (table, IID_IAAXPageTableV1);
    mIPageTableV2.queryFrom (table, IID_IAAXPageTableV2);
}

AAX_Result AAX_VPageTable::Clear()
{
    return mIPageTable ? mIPageTable->Clear() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::Empty (AAX_CBoolean* outEmpty) const
{
    // Count and flag outputs are given to AAX_AnswerWithoutVersion along with the error; calls
    // whose only output is a string do not pass it, so the string is untouched when the version is
    // missing.
    return mIPageTable ? mIPageTable->Empty (outEmpty) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outEmpty);
}

AAX_Result AAX_VPageTable::GetNumPages (int32_t* outNumPages) const
{
    return mIPageTable ? mIPageTable->GetNumPages (outNumPages) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outNumPages);
}

AAX_Result AAX_VPageTable::InsertPage (int32_t page)
{
    return mIPageTable ? mIPageTable->InsertPage (page) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::RemovePage (int32_t page)
{
    return mIPageTable ? mIPageTable->RemovePage (page) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumMappedParameterIDs (int32_t page, int32_t* outNumParameterIDs) const
{
    return mIPageTable ? mIPageTable->GetNumMappedParameterIDs (page, outNumParameterIDs)
                       : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outNumParameterIDs);
}

AAX_Result AAX_VPageTable::ClearMappedParameter (int32_t page, int32_t slot)
{
    return mIPageTable ? mIPageTable->ClearMappedParameter (page, slot) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetMappedParameterID (int32_t page, int32_t slot, AAX_IString* outParameterID) const
{
    return mIPageTable ? mIPageTable->GetMappedParameterID (page, slot, outParameterID) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::MapParameterID (AAX_CParamID parameterID, int32_t page, int32_t slot)
{
    return mIPageTable ? mIPageTable->MapParameterID (parameterID, page, slot) : AAX_ERROR_UNIMPLEMENTED;
}

// The name-variation calls need version 2; a host with only version 1 still maps pages but answers
// AAX_ERROR_UNIMPLEMENTED here.
AAX_Result AAX_VPageTable::GetNumParametersWithNameVariations (int32_t* outNum) const
{
    return mIPageTableV2 ? mIPageTableV2->GetNumParametersWithNameVariations (outNum) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outNum);
}

AAX_Result AAX_VPageTable::GetNameVariationParameterIDAtIndex (int32_t index, AAX_IString* outParameterID) const
{
    return mIPageTableV2 ? mIPageTableV2->GetNameVariationParameterIDAtIndex (index, outParameterID) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumNameVariationsForParameter (const char* parameterID, int32_t* outNum) const
{
    return mIPageTableV2 ? mIPageTableV2->GetNumNameVariationsForParameter (parameterID, outNum)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outNum);
}

AAX_Result AAX_VPageTable::GetParameterNameVariationAtIndex (const char* parameterID, int32_t index, AAX_IString* outName, int32_t* outLength) const
{
    // Only outLength goes to the fallback helper, so outName is left as the caller gave it when
    // version 2 is absent.
    return mIPageTableV2 ? mIPageTableV2->GetParameterNameVariationAtIndex (parameterID, index, outName, outLength)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outLength);
}

AAX_Result AAX_VPageTable::GetParameterNameVariationOfLength (const char* parameterID, int32_t length, AAX_IString* outName) const
{
    return mIPageTableV2 ? mIPageTableV2->GetParameterNameVariationOfLength (parameterID, length, outName) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::ClearParameterNameVariations()
{
    return mIPageTableV2 ? mIPageTableV2->ClearParameterNameVariations() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::ClearNameVariationsForParameter (const char* parameterID)
{
    return mIPageTableV2 ? mIPageTableV2->ClearNameVariationsForParameter (parameterID) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::SetParameterNameVariation (const char* parameterID, const AAX_IString& name, int32_t length)
{
    return mIPageTableV2 ? mIPageTableV2->SetParameterNameVariation (parameterID, name, length) : AAX_ERROR_UNIMPLEMENTED;
}
