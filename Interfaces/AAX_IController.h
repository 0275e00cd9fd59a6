// The controller as the plug-in sees it: one operation per host service, in a
// fixed order, whichever versions the host offers.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_HostInterfaceTypes.h"
#include "AAX_Properties.h"

// Declared only, because the interface passes strings and page tables by pointer and needs no
// definitions.
class AAX_IString;
class AAX_IPageTable;

// Pure abstract: each operation returns an AAX_Result and hands data back through out pointers the
// caller supplies, so check the result before reading them.
class AAX_IController
{
public:
    // Virtual, so deleting an implementation such as AAX_VController through this interface runs
    // its own destructor.
    virtual ~AAX_IController() {}

    // The caller owns the string, and the call fills it through AAX_IString rather than returning
    // text.
    virtual AAX_Result GetEffectID (AAX_IString* outEffectID) const = 0;
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* outSampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const = 0;
    virtual AAX_Result GetSignalLatency (int32_t* outSamples) const = 0;
    virtual AAX_Result GetCycleCount (AAX_EProperty whichCount, AAX_CPropertyValue* outCycles) const = 0;
    virtual AAX_Result GetTODLocation (AAX_CTimeOfDay* outLocation) const = 0;
    virtual AAX_Result SetSignalLatency (int32_t numSamples) = 0;
    // whichCounts and values are parallel arrays of num entries: whichCounts[i] names the count
    // that values[i] sets.
    virtual AAX_Result SetCycleCount (AAX_EProperty* whichCounts, AAX_CPropertyValue* values, int32_t num) = 0;
    // Sends payloadSize bytes starting at payload to the field at fieldIndex.
    virtual AAX_Result PostPacket (AAX_CFieldIndex fieldIndex, const void* payload, uint32_t payloadSize) = 0;
    // This overload carries only the type code, such as an AAX_ENotificationEvent value; the next
    // one adds a data block of size bytes.
    virtual AAX_Result SendNotification (AAX_CTypeID type) = 0;
    virtual AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) = 0;
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID meterID, float* outValue) const = 0;
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID meterID, float* outValue) const = 0;
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID meterID) const = 0;
    virtual AAX_Result GetMeterCount (uint32_t* outCount) const = 0;
    virtual AAX_Result GetMeterClipped (AAX_CTypeID meterID, AAX_CBoolean* outClipped) const = 0;
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID meterID) const = 0;
    // Not const, unlike the getters: each call hands back the next packet and the port it came
    // from.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) = 0;
    virtual AAX_Result GetHybridSignalLatency (int32_t* outSamples) const = 0;
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const = 0;
    virtual AAX_Result GetHostName (AAX_IString* outHostName) const = 0;
    virtual AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* outPlatform) const = 0;
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const = 0;
    virtual AAX_Result GetHostVersion (uint32_t* outVersion) const = 0;
    virtual AAX_Result GetWorkerThreadCount (uint32_t* outCount) const = 0;
    virtual AAX_Result GetHostCapabilities (uint32_t* outFlags) const = 0;

    // Page tables copied from the host's; null when the host cannot make one.
    // The caller owns the returned table.
    virtual AAX_IPageTable* CreateTableCopyForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                      uint32_t tableType, int32_t tablePageSize) const = 0;
    // Identifies the effect by its id string and a layout name instead of the manufacturer,
    // product and plug-in id triad.
    virtual AAX_IPageTable* CreateTableCopyForLayout (const char* effectID, const char* layoutName,
                                                      uint32_t tableType, int32_t tablePageSize) const = 0;
    // The FromFile variants read the table from filePath in fileEncoding and select it by the same
    // keys as their counterparts above.
    virtual AAX_IPageTable* CreateTableCopyForEffectFromFile (const char* filePath, int32_t fileEncoding,
                                                              AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                              uint32_t tableType, int32_t tablePageSize) const = 0;
    virtual AAX_IPageTable* CreateTableCopyForLayoutFromFile (const char* filePath, int32_t fileEncoding, const char* layoutName,
                                                              uint32_t tableType, int32_t tablePageSize) const = 0;
};
