/*
 * Plays the host's page table for a plug-in and answers only the version ids chosen at
 * construction. Each method passes its name and arguments to record and returns what record
 * answers. Count queries write a fixed 3 and Empty writes 1. Nothing given to the table is kept,
 * and no AAX_IString out-parameter is written.
 */
#pragma once

#include "AAX_IACFPageTable.h"
#include "HostCallLog.h"
#include "HostUnknown.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** A host page table offering the chosen versions (1, 2) and recording its calls. */
class HostPageTable final : public HostObject<AAX_IACFPageTable_V2>, public HostCallLog
{
public:
    // The numbers in versions choose between the V1 and V2 page-table ids; HostObject answers
    // IID_IACFUnknown regardless.
    HostPageTable (HostRefLedger& ledger, const std::vector<int>& versions);

    /** Makes factory create this table for the page-table class. */
    void installIn (HostComponentFactory& factory);

    AAX_Result Clear() override { return record ("Clear"); }
    // Reports the table as empty however many pages were inserted.
    AAX_Result Empty (AAX_CBoolean* out) const override
    {
        *out = 1;
        return record ("Empty");
    }
    // The count is a fixed 3 whatever was inserted or removed, since no pages are stored.
    AAX_Result GetNumPages (int32_t* out) const override
    {
        *out = 3;
        return record ("GetNumPages");
    }
    // The page is only recorded, so the page count does not change.
    AAX_Result InsertPage (int32_t page) override { return record ("InsertPage", page); }
    AAX_Result RemovePage (int32_t page) override { return record ("RemovePage", page); }
    AAX_Result GetNumMappedParameterIDs (int32_t page, int32_t* out) const override
    {
        *out = 3;
        return record ("GetNumMappedParameterIDs", page);
    }
    AAX_Result ClearMappedParameter (int32_t page, int32_t slot) override { return record ("ClearMappedParameter", page, slot); }
    // The string is left as the caller passed it.
    AAX_Result GetMappedParameterID (int32_t page, int32_t slot, AAX_IString*) const override { return record ("GetMappedParameterID", page, slot); }
    // The mapping is recorded but not stored, so GetMappedParameterID cannot return it later.
    AAX_Result MapParameterID (AAX_CParamID id, int32_t page, int32_t slot) override { return record ("MapParameterID", id, page, slot); }
    AAX_Result GetNumParametersWithNameVariations (int32_t* out) const override
    {
        *out = 3;
        return record ("GetNumParametersWithNameVariations");
    }
    AAX_Result GetNameVariationParameterIDAtIndex (int32_t index, AAX_IString*) const override { return record ("GetNameVariationParameterIDAtIndex", index); }
    AAX_Result GetNumNameVariationsForParameter (const char* id, int32_t* out) const override
    {
        *out = 3;
        return record ("GetNumNameVariationsForParameter", id);
    }
    // Writes a length of 3 but leaves the string untouched.
    AAX_Result GetParameterNameVariationAtIndex (const char* id, int32_t index, AAX_IString*, int32_t* length) const override
    {
        *length = 3;
        return record ("GetParameterNameVariationAtIndex", id, index);
    }
    AAX_Result GetParameterNameVariationOfLength (const char* id, int32_t length, AAX_IString*) const override { return record ("GetParameterNameVariationOfLength", id, length); }
    AAX_Result ClearParameterNameVariations() override { return record ("ClearParameterNameVariations"); }
    AAX_Result ClearNameVariationsForParameter (const char* id) override { return record ("ClearNameVariationsForParameter", id); }
    // Only the id and length are recorded, not the name string.
    AAX_Result SetParameterNameVariation (const char* id, const AAX_IString&, int32_t length) override { return record ("SetParameterNameVariation", id, length); }
};

} // namespace aaxhost
