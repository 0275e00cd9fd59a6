// The host's controller as it arrives over ACF: seven versions. Versions 1 to 5
// extend one another; versions 6 and 7 (the page-table creators) start a table
// of their own. Method positions are part of the binary contract with the host.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_HostInterfaceTypes.h"
#include "AAX_Properties.h"
#include "ACF/acfunknown.h"

// Only declared here, which is enough because the string getters below take it by pointer.
class AAX_IString;

// Every method returns an AAX_Result and delivers data only through its out-pointer parameters, so
// a caller checks the result before reading them.
class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result GetEffectID (AAX_IString* outEffectID) const = 0;                                        // 1
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* outSampleRate) const = 0;                                // 2
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;                           // 3
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;                          // 4
    virtual AAX_Result GetSignalLatency (int32_t* outSamples) const = 0;                                        // 5
    // whichCount selects a single AAX_EProperty, while SetCycleCount below takes arrays of them.
    virtual AAX_Result GetCycleCount (AAX_EProperty whichCount, AAX_CPropertyValue* outCycles) const = 0;       // 6
    virtual AAX_Result GetTODLocation (AAX_CTimeOfDay* outLocation) const = 0;                                  // 7
    virtual AAX_Result SetSignalLatency (int32_t numSamples) = 0;                                               // 8
    // whichCounts and values are read as pairs, where element i of each belongs together, with num
    // pairs in all.
    virtual AAX_Result SetCycleCount (AAX_EProperty* whichCounts, AAX_CPropertyValue* values, int32_t num) = 0; // 9
    virtual AAX_Result PostPacket (AAX_CFieldIndex fieldIndex, const void* payload, uint32_t payloadSize) = 0;  // 10
    // meterID is an AAX_CTypeID, the same type the descriptor interfaces use for meter ids in
    // AddMeters and AddMeterDescription.
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID meterID, float* outValue) const = 0;                   // 11
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID meterID, float* outValue) const = 0;                      // 12
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID meterID) const = 0;                                     // 13
    virtual AAX_Result GetMeterClipped (AAX_CTypeID meterID, AAX_CBoolean* outClipped) const = 0;               // 14
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID meterID) const = 0;                                       // 15
    virtual AAX_Result GetMeterCount (uint32_t* outCount) const = 0;                                            // 16
    // Non-const, unlike the getters above; each call fills both the port index and the packet.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) = 0;            // 17

protected:
    ~AAX_IACFController() = default;
};

// Adds positions 18 to 21 after the first version's 17 and leaves the earlier layout intact, so a
// V2 pointer serves wherever version 1 is expected.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    // type selects the notification, and data points to size bytes of payload for it.
    virtual AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) = 0;      // 18
    virtual AAX_Result GetHybridSignalLatency (int32_t* outSamples) const = 0;                        // 19
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const = 0; // 20
    virtual AAX_Result GetHostName (AAX_IString* outHostName) const = 0;                              // 21

protected:
    ~AAX_IACFController_V2() = default;
};

// Each later version only appends methods at the end: V3 takes positions 22 and 23, V4 takes 24,
// and V5 takes 25 and 26, so earlier positions never move.
class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
    // outPlatform receives a bit set of type AAX_CTargetPlatform.
    virtual AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* outPlatform) const = 0; // 22
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const = 0;            // 23

protected:
    ~AAX_IACFController_V3() = default;
};

class AAX_IACFController_V4 : public AAX_IACFController_V3
{
public:
    virtual AAX_Result GetHostVersion (uint32_t* outVersion) const = 0; // 24

protected:
    ~AAX_IACFController_V4() = default;
};

class AAX_IACFController_V5 : public AAX_IACFController_V4
{
public:
    virtual AAX_Result GetHostCapabilities (uint32_t* outFlags) const = 0;  // 25
    virtual AAX_Result GetWorkerThreadCount (uint32_t* outCount) const = 0; // 26

protected:
    ~AAX_IACFController_V5() = default;
};

// Version 6: page tables copied from the host's tables, filled into a table
// object the caller made through the host's component factory.
class AAX_IACFPageTableController : public IACFUnknown
{
public:
    // The three AAX_CPropertyValue ids pick the effect whose table is copied, while
    // CopyTableOfLayout picks by effectID and layoutName instead; tableType and tablePageSize are
    // passed the same way to both.
    virtual AAX_Result CopyTableForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                           uint32_t tableType, int32_t tablePageSize, IACFUnknown* ioPageTable) const = 0; // 1
    virtual AAX_Result CopyTableOfLayout (const char* effectID, const char* layoutName,
                                          uint32_t tableType, int32_t tablePageSize, IACFUnknown* ioPageTable) const = 0; // 2

protected:
    // Derives from IACFUnknown rather than from the controller versions, so its positions restart
    // at 1 and it is reached through its own interface id, IID_IAAXPageTableControllerV1.
    ~AAX_IACFPageTableController() = default;
};

// Version 7: the same copies read from a page-table file.
class AAX_IACFPageTableController_V2 : public AAX_IACFPageTableController
{
public:
    // Positions 3 and 4 take a filePath and an int32_t fileEncoding ahead of the same arguments
    // used by positions 1 and 2.
    virtual AAX_Result CopyTableForEffectFromFile (const char* filePath, int32_t fileEncoding,
                                                   AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                   uint32_t tableType, int32_t tablePageSize, IACFUnknown* ioPageTable) const = 0; // 3
    virtual AAX_Result CopyTableOfLayoutFromFile (const char* filePath, int32_t fileEncoding, const char* layoutName,
                                                  uint32_t tableType, int32_t tablePageSize, IACFUnknown* ioPageTable) const = 0; // 4

protected:
    ~AAX_IACFPageTableController_V2() = default;
};

/** {9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E} */
inline constexpr acfIID IID_IAAXControllerV1{0x9D5E3E3D, 0x52DC, 0x5EFB, {0x20, 0x18, 0xDE, 0x1D, 0xE2, 0xE6, 0x3F, 0x4E}};
/** {4C59AA0E-D7C0-4205-8B6C-32468D42D202} */
inline constexpr acfIID IID_IAAXControllerV2{0x4C59AA0E, 0xD7C0, 0x4205, {0x8B, 0x6C, 0x32, 0x46, 0x8D, 0x42, 0xD2, 0x02}};
/** {DD6F168C-DA86-44F8-B864-D6CD221926E7} */
inline constexpr acfIID IID_IAAXControllerV3{0xDD6F168C, 0xDA86, 0x44F8, {0xB8, 0x64, 0xD6, 0xCD, 0x22, 0x19, 0x26, 0xE7}};
/** {F19C815C-D885-4677-9E1F-0837C7A69EB3} */
inline constexpr acfIID IID_IAAXControllerV4{0xF19C815C, 0xD885, 0x4677, {0x9E, 0x1F, 0x08, 0x37, 0xC7, 0xA6, 0x9E, 0xB3}};
/** {FF310DBF-04E8-45B1-B36A-B8F4D9B8D482} */
inline constexpr acfIID IID_IAAXControllerV5{0xFF310DBF, 0x04E8, 0x45B1, {0xB3, 0x6A, 0xB8, 0xF4, 0xD9, 0xB8, 0xD4, 0x82}};
/** {2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD} */
inline constexpr acfIID IID_IAAXPageTableControllerV1{0x2E9D35FB, 0xBACC, 0x4B2C, {0xB5, 0xD7, 0xC6, 0xE8, 0x51, 0xF5, 0x69, 0xBD}};
/** {06C6B83E-9D87-4938-8A38-F8E45B10A24A} */
inline constexpr acfIID IID_IAAXPageTableControllerV2{0x06C6B83E, 0x9D87, 0x4938, {0x8A, 0x38, 0xF8, 0xE4, 0x5B, 0x10, 0xA2, 0x4A}};
