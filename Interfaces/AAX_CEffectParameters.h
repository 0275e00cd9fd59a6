#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "AAX_CACFUnknown.h"
#include "AAX_CChunkDataParser.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterManager.h"
#include "AAX_CString.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_ITransport.h"
#include "AAX_NotificationEvents.h"

class AAX_IPageTable;
class AAX_VAutomationDelegate;
class AAX_VController;
class AAX_VTransport;

/** Identifier of the effect's master bypass parameter; left out of the controls chunk. */
constexpr const char* cDefaultMasterBypassID = "MasterBypassID";
/** The controls chunk: every parameter's value but the left-out ones. */
constexpr AAX_CTypeID cControlsChunkID = 'elck';
constexpr const char* cControlsChunkName = "Complete Controls State";
/** Identifier of the parameter that follows the host's offline preview ('ASPv'). */
constexpr const char* cPreviewParameterID = "PreviewID";

/** The base of the effect's data model, the object the host creates to describe,
    read and write parameters, save and restore state and post packets.

    A derived class creates its parameters in EffectInit, adds them to
    mParameterManager and links packet fields through mPacketDispatcher. Every
    operation runs on the host thread that calls it; only the packet dispatcher
    is guarded, since packets are marked and posted from different threads.
*/
class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown
{
public:
    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;

    ACF_DECLARE_STANDARD_UNKNOWN()
    ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut) override;

    //==========================================================================
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID inNotificationType, const void* inNotificationData, uint32_t inNotificationDataSize) override;

    AAX_Result GetNumberOfParameters (int32_t* oNumControls) const override;
    AAX_Result GetMasterBypassParameter (AAX_IString* oIDString) const override;
    AAX_Result GetParameterIsAutomatable (AAX_CParamID iParameterID, AAX_CBoolean* oAutomatable) const override;
    AAX_Result GetParameterNumberOfSteps (AAX_CParamID iParameterID, int32_t* oNumSteps) const override;
    AAX_Result GetParameterName (AAX_CParamID iParameterID, AAX_IString* oName) const override;
    AAX_Result GetParameterNameOfLength (AAX_CParamID iParameterID, AAX_IString* oName, int32_t iNameLength) const override;
    AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double* oValue) const override;
    AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID iParameterID, double iValue) override;
    AAX_Result GetParameterType (AAX_CParamID iParameterID, AAX_EParameterType* oParameterType) const override;
    AAX_Result GetParameterOrientation (AAX_CParamID iParameterID, AAX_EParameterOrientation* oParameterOrientation) const override;
    AAX_Result GetParameter (AAX_CParamID iParameterID, AAX_IParameter** oParameter) override;
    AAX_Result GetParameterIndex (AAX_CParamID iParameterID, int32_t* oControlIndex) const override;
    AAX_Result GetParameterIDFromIndex (int32_t iControlIndex, AAX_IString* oParameterIDString) const override;
    AAX_Result GetParameterValueInfo (AAX_CParamID iParameterID, int32_t iSelector, int32_t* oValue) const override;

    AAX_Result GetParameterValueFromString (AAX_CParamID iParameterID, double* oValue, const AAX_IString& iValueString) const override;
    AAX_Result GetParameterStringFromValue (AAX_CParamID iParameterID, double iValue, AAX_IString* oValueString, int32_t maxLength) const override;
    AAX_Result GetParameterValueString (AAX_CParamID iParameterID, AAX_IString* oValueString, int32_t iMaxLength) const override;
    AAX_Result GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const override;
    AAX_Result SetParameterNormalizedValue (AAX_CParamID iParameterID, double iValue) override;
    AAX_Result SetParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) override;

    AAX_Result TouchParameter (AAX_CParamID iParameterID) override;
    AAX_Result ReleaseParameter (AAX_CParamID iParameterID) override;
    AAX_Result UpdateParameterTouch (AAX_CParamID iParameterID, AAX_CBoolean iTouchState) override;

    AAX_Result UpdateParameterNormalizedValue (AAX_CParamID iParameterID, double iValue, AAX_EUpdateSource iSource) override;
    AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID iParameterID, double iValue) override;
    AAX_Result GenerateCoefficients() override;

    AAX_Result ResetFieldData (AAX_CFieldIndex iFieldIndex, void* oData, uint32_t iDataSize) const override;

    AAX_Result GetNumberOfChunks (int32_t* oNumChunks) const override;
    AAX_Result GetChunkIDFromIndex (int32_t iIndex, AAX_CTypeID* oChunkID) const override;
    AAX_Result GetChunkSize (AAX_CTypeID iChunkID, uint32_t* oSize) const override;
    AAX_Result GetChunk (AAX_CTypeID iChunkID, AAX_SPlugInChunk* oChunk) const override;
    AAX_Result SetChunk (AAX_CTypeID iChunkID, const AAX_SPlugInChunk* iChunk) override;
    AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* iChunkP, AAX_CBoolean* oIsEqual) const override;
    AAX_Result GetNumberOfChanges (int32_t* oNumChanges) const override;

    AAX_Result TimerWakeup() override;

    AAX_Result GetCurveData (AAX_CTypeID iCurveType, const float* iValues, uint32_t iNumValues, float* oValues) const override;
    AAX_Result GetCustomData (AAX_CTypeID iDataBlockID, uint32_t inDataSize, void* oData, uint32_t* oDataWritten) const override;
    AAX_Result SetCustomData (AAX_CTypeID iDataBlockID, uint32_t inDataSize, const void* iData) override;
    AAX_Result DoMIDITransfers() override;

    AAX_Result RenderAudio_Hybrid (AAX_SHybridRenderInfo* ioRenderInfo) override;
    AAX_Result UpdateMIDINodes (AAX_CFieldIndex inFieldIndex, AAX_CMidiPacket& iPacket) override;
    AAX_Result UpdateControlMIDINodes (AAX_CTypeID nodeID, AAX_CMidiPacket& iPacket) override;
    AAX_Result GetCurveDataMeterIds (AAX_CTypeID iCurveType, uint32_t* oXMeterId, uint32_t* oYMeterId) const override;
    AAX_Result GetCurveDataDisplayRange (AAX_CTypeID iCurveType, float* oXMin, float* oXMax, float* oYMin, float* oYMax) const override;

    AAX_Result UpdatePageTable (uint32_t inTableType, int32_t inTablePageSize, IACFUnknown* iHostUnknown, IACFUnknown* ioPageTableUnknown) const override;

    //==========================================================================
    /** Fills the host's page table of the given type; -20009 by default. */
    virtual AAX_Result FillPageTable (uint32_t inTableType, int32_t inTablePageSize, AAX_IPageTable& ioPageTable) const;

    /** Where a derived class creates its parameters and packet links; 0 by default. */
    virtual AAX_Result EffectInit();

    /** Fills parser with one entry per parameter not left out of the controls
        chunk, in registry order. Host thread. */
    void BuildChunkData (AAX_CChunkDataParser& parser) const;

    /** Leaves identifier's parameter out of the controls chunk (null is ignored). */
    void ExcludeFromChunk (AAX_CParamID identifier);

    AAX_CEffectParameters (const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator= (const AAX_CEffectParameters&) = delete;

protected:
    /** The host's services; null before Initialize and after Uninitialize. */
    AAX_IController* Controller() noexcept;
    const AAX_IController* Controller() const noexcept;
    AAX_ITransport* Transport() noexcept;
    const AAX_ITransport* Transport() const noexcept;
    AAX_IAutomationDelegate* AutomationDelegate() noexcept;

private:
    // Declared ahead of the registry so that, whatever the destruction path,
    // the parameters unregister from the host while these still exist.
    std::unique_ptr<AAX_VController> mController;
    std::unique_ptr<AAX_VTransport> mTransport;
    std::unique_ptr<AAX_VAutomationDelegate> mAutomationDelegate;

    void releaseHostServices();

    /** The controls chunk's list and the size GetChunkSize reported, kept per
        calling thread so one thread's size / get pair is never disturbed by
        another thread's chunk calls. */
    struct ChunkState
    {
        AAX_CChunkDataParser parser;
        int32_t size = 0;
    };
    ChunkState& chunkStateOfCallingThread() const;
    bool isLeftOutOfChunk (const AAX_IParameter& parameter) const;

    mutable std::mutex mChunkStatesLock;
    mutable std::map<std::thread::id, ChunkState> mChunkStates;

protected:
    /** Host-confirmed value changes. Counted with wrapping unsigned arithmetic;
        reported while its signed view is not negative. Atomic: the update answers
        (and the framework's adaptor) count on one thread while the host reads on
        another, and no count may be lost. */
    std::atomic<uint32_t> mNumPlugInChanges{0};
    /** Parameter count minus the parameters left out of the controls chunk. */
    int32_t mNumChunkedParameters = 0;
    AAX_CPacketDispatcher mPacketDispatcher;
    AAX_CParameterRegistry mParameterManager;
    std::set<std::string> mFilteredParameters;
};
