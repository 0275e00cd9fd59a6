#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFPageTable.h"
#include "AAX_IPageTable.h"

/** A host page table in both versions; every operation answers -20009 when the
    version it needs is missing (out values cleared). Lives for one page-table
    update or as long as the caller that got it from the controller keeps it. */
class AAX_VPageTable final : public AAX_IPageTable
{
public:
    /** Queries both versions from table (null: none). Never throws. */
    explicit AAX_VPageTable (IACFUnknown* table);
    ~AAX_VPageTable() override = default;

    AAX_Result Clear() override;
    AAX_Result Empty (AAX_CBoolean* outEmpty) const override;
    AAX_Result GetNumPages (int32_t* outNumPages) const override;
    AAX_Result InsertPage (int32_t page) override;
    AAX_Result RemovePage (int32_t page) override;
    AAX_Result GetNumMappedParameterIDs (int32_t page, int32_t* outNumParameterIDs) const override;
    AAX_Result ClearMappedParameter (int32_t page, int32_t slot) override;
    AAX_Result GetMappedParameterID (int32_t page, int32_t slot, AAX_IString* outParameterID) const override;
    AAX_Result MapParameterID (AAX_CParamID parameterID, int32_t page, int32_t slot) override;
    AAX_Result GetNumParametersWithNameVariations (int32_t* outNum) const override;
    AAX_Result GetNameVariationParameterIDAtIndex (int32_t index, AAX_IString* outParameterID) const override;
    AAX_Result GetNumNameVariationsForParameter (const char* parameterID, int32_t* outNum) const override;
    AAX_Result GetParameterNameVariationAtIndex (const char* parameterID, int32_t index, AAX_IString* outName, int32_t* outLength) const override;
    AAX_Result GetParameterNameVariationOfLength (const char* parameterID, int32_t length, AAX_IString* outName) const override;
    AAX_Result ClearParameterNameVariations() override;
    AAX_Result ClearNameVariationsForParameter (const char* parameterID) override;
    AAX_Result SetParameterNameVariation (const char* parameterID, const AAX_IString& name, int32_t length) override;

    /** Whether the host's table answered version 1. */
    bool HasVersion1() const noexcept { return static_cast<bool> (mIPageTable); }

    AAX_VPageTable (const AAX_VPageTable&) = delete;
    AAX_VPageTable& operator= (const AAX_VPageTable&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFPageTable> mIPageTable;
    AAX_ACFInterfacePtr<AAX_IACFPageTable_V2> mIPageTableV2;
};
