// The host's component descriptor as it arrives over ACF: three versions.
#pragma once

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Enums.h"
#include "AAX_HostInterfaceTypes.h"
#include "ACF/acfunknown.h"

// The trailing numbers count the methods in declaration order, which fixes their order in the
// virtual table, so inserting or reordering methods changes which method the host reaches.
class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result Clear() = 0;                                                                                                       // 1
    virtual AAX_Result AddReservedField (AAX_CFieldIndex fieldIndex, uint32_t fieldType) = 0;                                             // 2
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex fieldIndex) = 0;                                                                       // 3
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex fieldIndex) = 0;                                                                      // 4
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex fieldIndex) = 0;                                                             // 5
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex fieldIndex) = 0;                                                                    // 6
    virtual AAX_Result AddClock (AAX_CFieldIndex fieldIndex) = 0;                                                                         // 7
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex fieldIndex) = 0;                                                                   // 8
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex fieldIndex, uint32_t packetSize, AAX_EDataInPortType portType) = 0;                 // 9
    // stemFormat carries a packed AAX_EStemFormat value as int32_t, such as Stereo as 0x00010002,
    // and name is a C string.
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char name[]) = 0;                          // 10
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex fieldIndex, int32_t dataSize, uint32_t options) = 0;                               // 11
    virtual AAX_Result AddDMAInstance (AAX_CFieldIndex fieldIndex, int32_t dmaMode) = 0;                                                  // 12
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask) = 0; // 13
    // Takes the procedures as function pointers of the types declared in AAX_Callbacks.h, whereas
    // AddProcessProc_TI below names them as symbols inside the file given by dllFileName.
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc processProc, IACFUnknown* properties,
                                              AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                              AAX_CSelector* outProcID) = 0; // 14
    virtual AAX_Result AddProcessProc_TI (const char dllFileName[], const char processProcSymbol[], IACFUnknown* properties,
                                          const char instanceInitProcSymbol[], const char backgroundProcSymbol[],
                                          AAX_CSelector* outProcID) = 0;                                             // 15
    // meterIDs points to meterCount type ids.
    virtual AAX_Result AddMeters (AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIDs, uint32_t meterCount) = 0; // 16

protected:
    // The destructor is protected and non-virtual, so objects cannot be deleted through this
    // pointer and are released through IACFUnknown instead.
    ~AAX_IACFComponentDescriptor() = default;
};

// Adds one method at position 17, after the 16 inherited ones, so a V2 pointer can serve anywhere
// the first version is expected.
class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex fieldIndex, uint32_t dataElementSize) = 0; // 17

protected:
    ~AAX_IACFComponentDescriptor_V2() = default;
};

// Adds position 18; unlike the other two process-procedure methods, it takes neither procedure
// pointers nor symbol names, only properties, and its selectors come back through the outProcIDs
// array whose length is passed as capacity.
class AAX_IACFComponentDescriptor_V3 : public AAX_IACFComponentDescriptor_V2
{
public:
    virtual AAX_Result AddProcessProc (IACFUnknown* properties, AAX_CSelector* outProcIDs, int32_t capacity) = 0; // 18

protected:
    ~AAX_IACFComponentDescriptor_V3() = default;
};

/** {94872C3D-95BC-413D-D0DB-D9B12AAD0CCA} */
inline constexpr acfIID AAXCompID_ComponentDescriptor{0x94872C3D, 0x95BC, 0x413D, {0xD0, 0xDB, 0xD9, 0xB1, 0x2A, 0xAD, 0x0C, 0xCA}};
/** {96E42C2D-E2BC-51EF-61C7-48994AEB0CDA} */
inline constexpr acfIID IID_IAAXComponentDescriptorV1{0x96E42C2D, 0xE2BC, 0x51EF, {0x61, 0xC7, 0x48, 0x99, 0x4A, 0xEB, 0x0C, 0xDA}};
/** {1895259E-AAA9-4F0F-A985-149837B76F89} */
inline constexpr acfIID IID_IAAXComponentDescriptorV2{0x1895259E, 0xAAA9, 0x4F0F, {0xA9, 0x85, 0x14, 0x98, 0x37, 0xB7, 0x6F, 0x89}};
/** {979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5} */
inline constexpr acfIID IID_IAAXComponentDescriptorV3{0x979CFCD4, 0x2BCB, 0x43AE, {0x9C, 0xD0, 0x2D, 0x0E, 0xCD, 0x2A, 0xDC, 0xD5}};
