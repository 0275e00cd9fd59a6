#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFController.h"
#include "AAX_IController.h"
#include "ACF/acffactory.h"

/** The host controller in every version it offers (1 to 7), plus the host's
    component factory for the page tables the controller fills. Operations on a
    missing version answer -20004 (version 1) or -20009 (later versions); their
    out values are cleared.

    Built and destroyed on the thread that initialises the effect or GUI object;
    the forwards only read the version pointers and may be called on any thread
    the host allows for the method reached.
*/
class AAX_VController final : public AAX_IController
{
public:
    /** Queries every version from controller (null: none); keeps the component
        factory when the controller answers for one. Never throws. */
    explicit AAX_VController (IACFUnknown* controller);
    /** Releases the factory, then versions 7 down to 1. */
    ~AAX_VController() override;

    AAX_Result GetEffectID (AAX_IString* outEffectID) const override;
    AAX_Result GetSampleRate (AAX_CSampleRate* outSampleRate) const override;
    AAX_Result GetInputStemFormat (AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetSignalLatency (int32_t* outSamples) const override;
    AAX_Result GetCycleCount (AAX_EProperty whichCount, AAX_CPropertyValue* outCycles) const override;
    AAX_Result GetTODLocation (AAX_CTimeOfDay* outLocation) const override;
    AAX_Result SetSignalLatency (int32_t numSamples) override;
    AAX_Result SetCycleCount (AAX_EProperty* whichCounts, AAX_CPropertyValue* values, int32_t num) override;
    AAX_Result PostPacket (AAX_CFieldIndex fieldIndex, const void* payload, uint32_t payloadSize) override;
    AAX_Result SendNotification (AAX_CTypeID type) override;
    AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result GetCurrentMeterValue (AAX_CTypeID meterID, float* outValue) const override;
    AAX_Result GetMeterPeakValue (AAX_CTypeID meterID, float* outValue) const override;
    AAX_Result ClearMeterPeakValue (AAX_CTypeID meterID) const override;
    AAX_Result GetMeterCount (uint32_t* outCount) const override;
    AAX_Result GetMeterClipped (AAX_CTypeID meterID, AAX_CBoolean* outClipped) const override;
    AAX_Result ClearMeterClipped (AAX_CTypeID meterID) const override;
    AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket) override;
    AAX_Result GetHybridSignalLatency (int32_t* outSamples) const override;
    AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const override;
    AAX_Result GetHostName (AAX_IString* outHostName) const override;
    AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* outPlatform) const override;
    AAX_Result GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const override;
    AAX_Result GetHostVersion (uint32_t* outVersion) const override;
    AAX_Result GetWorkerThreadCount (uint32_t* outCount) const override;
    AAX_Result GetHostCapabilities (uint32_t* outFlags) const override;

    AAX_IPageTable* CreateTableCopyForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                              uint32_t tableType, int32_t tablePageSize) const override;
    AAX_IPageTable* CreateTableCopyForLayout (const char* effectID, const char* layoutName,
                                              uint32_t tableType, int32_t tablePageSize) const override;
    AAX_IPageTable* CreateTableCopyForEffectFromFile (const char* filePath, int32_t fileEncoding,
                                                      AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                      uint32_t tableType, int32_t tablePageSize) const override;
    AAX_IPageTable* CreateTableCopyForLayoutFromFile (const char* filePath, int32_t fileEncoding, const char* layoutName,
                                                      uint32_t tableType, int32_t tablePageSize) const override;

    AAX_VController (const AAX_VController&) = delete;
    AAX_VController& operator= (const AAX_VController&) = delete;

private:
    template <typename FillTable>
    AAX_IPageTable* createPageTable (bool versionPresent, FillTable&& fill) const;

    AAX_ACFInterfacePtr<AAX_IACFController> mIController;
    AAX_ACFInterfacePtr<AAX_IACFController_V2> mIControllerV2;
    AAX_ACFInterfacePtr<AAX_IACFController_V3> mIControllerV3;
    AAX_ACFInterfacePtr<AAX_IACFController_V4> mIControllerV4;
    AAX_ACFInterfacePtr<AAX_IACFController_V5> mIControllerV5;
    AAX_ACFInterfacePtr<AAX_IACFPageTableController> mIPageTableController;
    AAX_ACFInterfacePtr<AAX_IACFPageTableController_V2> mIPageTableControllerV2;
    AAX_ACFInterfacePtr<IACFComponentFactory> mComponentFactory;
};
