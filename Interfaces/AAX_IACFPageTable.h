// A host page table as it arrives over ACF: two versions.
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

class AAX_IString;

// Slot numbers run across both versions, and V2 only appends from slot 10, so existing slots must
// keep their order. Pages and slots are addressed as int32_t pairs.
class AAX_IACFPageTable : public IACFUnknown
{
public:
    // Clear takes no page, so it acts on the whole table, unlike RemovePage and
    // ClearMappedParameter, which take a page or a page and a slot.
    virtual AAX_Result Clear() = 0;                                                                              // 1
    virtual AAX_Result Empty (AAX_CBoolean* outEmpty) const = 0;                                                 // 2
    virtual AAX_Result GetNumPages (int32_t* outNumPages) const = 0;                                             // 3
    // InsertPage and RemovePage take a page index only; mapping within a page goes through the
    // slot-addressed calls below.
    virtual AAX_Result InsertPage (int32_t page) = 0;                                                            // 4
    virtual AAX_Result RemovePage (int32_t page) = 0;                                                            // 5
    virtual AAX_Result GetNumMappedParameterIDs (int32_t page, int32_t* outNumParameterIDs) const = 0;           // 6
    virtual AAX_Result ClearMappedParameter (int32_t page, int32_t slot) = 0;                                    // 7
    virtual AAX_Result GetMappedParameterID (int32_t page, int32_t slot, AAX_IString* outParameterID) const = 0; // 8
    // The only V1 call that takes a parameter id as input; reading a slot back goes through
    // GetMappedParameterID into a caller's AAX_IString.
    virtual AAX_Result MapParameterID (AAX_CParamID parameterID, int32_t page, int32_t slot) = 0;                // 9

protected:
    ~AAX_IACFPageTable() = default;
};

class AAX_IACFPageTable_V2 : public AAX_IACFPageTable
{
public:
    // Name variations are enumerated in two levels, first the parameters that have any by index,
    // then each parameter's variations by index; unlike V1, these calls take the id as a plain
    // const char*.
    virtual AAX_Result GetNumParametersWithNameVariations (int32_t* outNum) const = 0;                                                                // 10
    virtual AAX_Result GetNameVariationParameterIDAtIndex (int32_t index, AAX_IString* outParameterID) const = 0;                                     // 11
    virtual AAX_Result GetNumNameVariationsForParameter (const char* parameterID, int32_t* outNum) const = 0;                                         // 12
    // Writes the name into outName and its int32_t length into outLength in one call.
    virtual AAX_Result GetParameterNameVariationAtIndex (const char* parameterID, int32_t index, AAX_IString* outName, int32_t* outLength) const = 0; // 13
    virtual AAX_Result GetParameterNameVariationOfLength (const char* parameterID, int32_t length, AAX_IString* outName) const = 0;                   // 14
    virtual AAX_Result ClearParameterNameVariations() = 0;                                                                                            // 15
    virtual AAX_Result ClearNameVariationsForParameter (const char* parameterID) = 0;                                                                 // 16
    // Takes the name as a const AAX_IString reference plus an explicit length, the same length
    // GetParameterNameVariationOfLength looks up by.
    virtual AAX_Result SetParameterNameVariation (const char* parameterID, const AAX_IString& name, int32_t length) = 0;                              // 17

protected:
    ~AAX_IACFPageTable_V2() = default;
};

/** {DBC22879-A24E-4AC6-9721-938B72D8E81B} */
inline constexpr acfIID AAXCompID_PageTable{0xDBC22879, 0xA24E, 0x4AC6, {0x97, 0x21, 0x93, 0x8B, 0x72, 0xD8, 0xE8, 0x1B}};
/** {33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64} */
inline constexpr acfIID IID_IAAXPageTableV1{0x33C9E5BE, 0x1CE3, 0x4085, {0x91, 0xA7, 0x09, 0xD6, 0xF8, 0xEE, 0x4B, 0x64}};
/** {D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7} */
inline constexpr acfIID IID_IAAXPageTableV2{0xD0F25D1B, 0x9C5B, 0x4D2E, {0x8F, 0x1F, 0x45, 0xBC, 0x93, 0x47, 0x32, 0xF7}};
