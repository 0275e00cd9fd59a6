// The host's view container as it arrives over ACF: three versions, each
// extending the one before.
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

// Slots are numbered across the chain: V2 appends 8 to 10 and V3 appends 11 and 12, so new methods
// go after 12.
class AAX_IACFViewContainer : public IACFUnknown
{
public:
    // GetPtr's void* carries no type of its own; GetType returns an int32_t alongside it, and
    // neither call has an error channel.
    virtual int32_t GetType() = 0;                                                                  // 1
    virtual void* GetPtr() = 0;                                                                     // 2
    virtual AAX_Result GetModifiers (uint32_t* outModifiers) = 0;                                   // 3
    // Takes the size by non-const reference, so the callee may adjust the caller's AAX_Point.
    virtual AAX_Result SetViewSize (AAX_Point& inSize) = 0;                                         // 4
    // Down, drag and up are three calls, each with a parameter id and modifier bits of the same
    // uint32_t type that GetModifiers reports.
    virtual AAX_Result HandleParameterMouseDown (AAX_CParamID parameterID, uint32_t modifiers) = 0; // 5
    virtual AAX_Result HandleParameterMouseDrag (AAX_CParamID parameterID, uint32_t modifiers) = 0; // 6
    virtual AAX_Result HandleParameterMouseUp (AAX_CParamID parameterID, uint32_t modifiers) = 0;   // 7

protected:
    ~AAX_IACFViewContainer() = default;
};

class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
    // The multi-parameter forms take an array pointer and num, so parameterIDs must hold num ids;
    // a num of 0 passes no ids.
    virtual AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers) = 0; // 8
    virtual AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers) = 0; // 9
    virtual AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* parameterIDs, uint32_t num, uint32_t modifiers) = 0;   // 10

protected:
    ~AAX_IACFViewContainer_V2() = default;
};

class AAX_IACFViewContainer_V3 : public AAX_IACFViewContainer_V2
{
public:
    // Enter and exit follow the single-parameter signature of slots 5 to 7.
    virtual AAX_Result HandleParameterMouseEnter (AAX_CParamID parameterID, uint32_t modifiers) = 0; // 11
    virtual AAX_Result HandleParameterMouseExit (AAX_CParamID parameterID, uint32_t modifiers) = 0;  // 12

protected:
    ~AAX_IACFViewContainer_V3() = default;
};

/** {22DA0BBC-D550-4D5E-8CC6-734483B8837F} */
inline constexpr acfIID IID_IAAXViewContainerV1{0x22DA0BBC, 0xD550, 0x4D5E, {0x8C, 0xC6, 0x73, 0x44, 0x83, 0xB8, 0x83, 0x7F}};
/** {9143A0BE-7A79-4D02-AE25-AADBA76A50B2} */
inline constexpr acfIID IID_IAAXViewContainerV2{0x9143A0BE, 0x7A79, 0x4D02, {0xAE, 0x25, 0xAA, 0xDB, 0xA7, 0x6A, 0x50, 0xB2}};
/** {07CDA0FD-BE98-4DD7-92E0-023757DF2E01} */
inline constexpr acfIID IID_IAAXViewContainerV3{0x07CDA0FD, 0xBE98, 0x4DD7, {0x92, 0xE0, 0x02, 0x37, 0x57, 0xDF, 0x2E, 0x01}};
