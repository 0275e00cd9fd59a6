/*
 * Declares the data-model contract the host calls for parameters, saved-state chunks and
 * coefficients, and in later versions curves, custom data, MIDI and page tables. Every method
 * returns an AAX_Result and hands data back through out-pointers or caller-supplied AAX_IString
 * objects, so an implementation writes into caller storage rather than returning memory it owns.
 * The four versions form one single-inheritance chain, each appending slots after its parent's,
 * which is why one object can answer all four ids.
 */
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_ParameterEnums.h"
#include "ACF/acfunknown.h"

class AAX_IString;
class AAX_IParameter;
class AAX_IPageTable;
struct AAX_SHybridRenderInfo;

/** The effect's data model as the host calls it, version 1. Versions 2 to 4
    extend it in one chain, so one table serves every version id. Method order is
    the binary contract with the host. */
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) = 0;

    /* Parameters are addressed by AAX_CParamID string in most calls or by an int32_t index;
       GetParameterIndex and GetParameterIDFromIndex translate between the two. */
    virtual AAX_Result GetNumberOfParameters (int32_t* oNumControls) const = 0;
    virtual AAX_Result GetMasterBypassParameter (AAX_IString* oIDString) const = 0;
    virtual AAX_Result GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps (AAX_CParamID iParameterID, int32_t* oNumSteps) const = 0;
    virtual AAX_Result GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const = 0;
    /* Same output as GetParameterName, with iNameLength as a length bound on the name written into
       oName. */
    virtual AAX_Result GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName, int32_t iNameLength) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const = 0;
    virtual AAX_Result GetParameterOrientation (AAX_CParamID iParameterID, AAX_EParameterOrientation* oParameterOrientation) const = 0;
    /* The only parameter query here that is non-const and hands back an object pointer instead of
       copying a value into caller storage. */
    virtual AAX_Result GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter) = 0;
    virtual AAX_Result GetParameterIndex (AAX_CParamID iParameterID, int32_t* oControlIndex) const = 0;
    virtual AAX_Result GetParameterIDFromIndex (int32_t iControlIndex, AAX_IString* oParameterIDString) const = 0;
    virtual AAX_Result GetParameterValueInfo (AAX_CParamID iParameterID, int32_t iSelector, int32_t* oValue) const = 0;

    /* FromString reads a const AAX_IString, StringFromValue formats any given iValue and
       ValueString formats the current one; the two writing calls each take a maximum length for
       the output. */
    virtual AAX_Result GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue, const AAX_IString& iValueString) const = 0;
    virtual AAX_Result GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue, AAX_IString* oValueString, int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString, int32_t iMaxLength) const = 0;
    virtual AAX_Result GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const = 0;
    virtual AAX_Result SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) = 0;

    /* Touch and Release take only the id, while UpdateParameterTouch carries the state as an
       AAX_CBoolean in a single call. */
    virtual AAX_Result TouchParameter (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result ReleaseParameter (AAX_CParamID iParameterID) = 0;
    virtual AAX_Result UpdateParameterTouch (AAX_CParamID iParameterID, AAX_CBoolean iTouchState) = 0;

    /* The Update forms carry an AAX_EUpdateSource naming where a change came from, which the Set
       forms above lack. */
    virtual AAX_Result UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue, AAX_EUpdateSource iSource) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) = 0;
    virtual AAX_Result GenerateCoefficients() = 0;

    /* Const, and writes into oData of iDataSize bytes for the context field iFieldIndex, so the
       implementation fills caller storage and must not write past iDataSize. */
    virtual AAX_Result ResetFieldData (AAX_CFieldIndex iFieldIndex, void* oData, uint32_t iDataSize) const = 0;

    /* Chunks are enumerated by int32_t index through the count and GetChunkIDFromIndex, then
       addressed by AAX_CTypeID; GetChunkSize reports a uint32_t size ahead of GetChunk filling a
       caller-supplied AAX_SPlugInChunk. */
    virtual AAX_Result GetNumberOfChunks (int32_t* oNumChunks) const = 0;
    virtual AAX_Result GetChunkIDFromIndex (int32_t iIndex, AAX_CTypeID* oChunkID) const = 0;
    virtual AAX_Result GetChunkSize (AAX_CTypeID iChunkID, uint32_t* oSize) const = 0;
    virtual AAX_Result GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const = 0;
    /* SetChunk is the only non-const call in the chunk group; CompareActiveChunk reports through
       oIsEqual without changing state. */
    virtual AAX_Result SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) = 0;
    virtual AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const = 0;
    virtual AAX_Result GetNumberOfChanges (int32_t* oNumChanges) const = 0;

    virtual AAX_Result TimerWakeup() = 0;

protected:
    ~AAX_IACFEffectParameters() = default;
};

class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
    /* One count serves input and output, so oValues must hold iNumValues floats, e.g. 64 input
       values need room for 64 results. */
    virtual AAX_Result GetCurveData (AAX_CTypeID iCurveType, const float* iValues, uint32_t iNumValues, float* oValues) const = 0;
    /* GetCustomData reports the bytes it wrote through oDataWritten, which can be below the
       inDataSize capacity; SetCustomData reads inDataSize bytes from iData. */
    virtual AAX_Result GetCustomData (AAX_CTypeID iDataBlockID, uint32_t inDataSize, void* oData, uint32_t* oDataWritten) const = 0;
    virtual AAX_Result SetCustomData (AAX_CTypeID iDataBlockID, uint32_t inDataSize, const void* iData) = 0;
    virtual AAX_Result DoMIDITransfers() = 0;

protected:
    ~AAX_IACFEffectParameters_V2() = default;
};

class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
    /* Takes a non-const AAX_SHybridRenderInfo pointer that the call may both read and update. */
    virtual AAX_Result RenderAudio_Hybrid (AAX_SHybridRenderInfo* ioRenderInfo) = 0;
    /* Both MIDI entries take the packet by non-const reference; this one addresses a context field
       by AAX_CFieldIndex, the next a node by AAX_CTypeID. */
    virtual AAX_Result UpdateMIDINodes (AAX_CFieldIndex inFieldIndex, AAX_CMidiPacket& iPacket) = 0;
    virtual AAX_Result UpdateControlMIDINodes (AAX_CTypeID nodeID, AAX_CMidiPacket& iPacket) = 0;
    /* Keyed by the same AAX_CTypeID as GetCurveData: two meter ids, one per axis, and then four
       float bounds for the display range. */
    virtual AAX_Result GetCurveDataMeterIds (AAX_CTypeID iCurveType, uint32_t* oXMeterId, uint32_t* oYMeterId) const = 0;
    virtual AAX_Result GetCurveDataDisplayRange (AAX_CTypeID iCurveType, float* oXMin, float* oXMax, float* oYMin, float* oYMax) const = 0;

protected:
    ~AAX_IACFEffectParameters_V3() = default;
};

class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
    /* Const although it receives ioPageTableUnknown to fill, so the table changes through that
       object rather than through this effect's state. */
    virtual AAX_Result UpdatePageTable (uint32_t inTableType, int32_t inTablePageSize, IACFUnknown* iHostUnknown, IACFUnknown* ioPageTableUnknown) const = 0;

protected:
    ~AAX_IACFEffectParameters_V4() = default;
};

/** {964E333D-334C-533F-C2C7-3834C3C23E3E}: the id under which every client asks for the effect. */
inline constexpr acfIID IID_IAAXEffectParametersV1{0x964E333D, 0x334C, 0x533F, {0xC2, 0xC7, 0x38, 0x34, 0xC3, 0xC2, 0x3E, 0x3E}};
/** {F1F47D06-308F-4CC5-9C7C-50A83F8AB813} */
inline constexpr acfIID IID_IAAXEffectParametersV2{0xF1F47D06, 0x308F, 0x4CC5, {0x9C, 0x7C, 0x50, 0xA8, 0x3F, 0x8A, 0xB8, 0x13}};
/** {D2540E9D-9163-42BB-A6FD-81E10EA32498} */
inline constexpr acfIID IID_IAAXEffectParametersV3{0xD2540E9D, 0x9163, 0x42BB, {0xA6, 0xFD, 0x81, 0xE1, 0x0E, 0xA3, 0x24, 0x98}};
/** {2E485536-31A3-4697-9C16-E59BF6B28A41} */
inline constexpr acfIID IID_IAAXEffectParametersV4{0x2E485536, 0x31A3, 0x4697, {0x9C, 0x16, 0xE5, 0x9B, 0xF6, 0xB2, 0x8A, 0x41}};
