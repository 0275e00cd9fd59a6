/*
 * Wraps the host's controller, which a plug-in asks for run-time facts such as sample rate, stem
 * formats, latency, meter values and MIDI packets, and through which it sets latency and cycle
 * counts and posts packets. The constructor asks the one controller object for each interface
 * version and for the page-table controller versions separately, and any of them may be absent.
 * Each method forwards to the version that carries its call. When that version is missing,
 * version-1 calls answer AAX_ERROR_NULL_OBJECT and later-version calls answer
 * AAX_ERROR_UNIMPLEMENTED. Page-table copies go through createPageTable, which makes an empty
 * table with the host's factory and lets the page-table controller fill it.
 */
#include "AAX_VController.h"

#include "AAX_Errors.h"
#include "AAX_HostComponentFactory.h"
#include "AAX_IACFPageTable.h"
#include "AAX_MissingVersion.h"
#include "AAX_VPageTable.h"

// Each query is independent of the others, so a host may answer a later version without an earlier
// one; mComponentFactory is used in this file only by createPageTable.
AAX_VController::AAX_VController (IACFUnknown* controller)
{
    mIController.queryFrom (controller, IID_IAAXControllerV1);
    mIControllerV2.queryFrom (controller, IID_IAAXControllerV2);
    mIControllerV3.queryFrom (controller, IID_IAAXControllerV3);
    mIControllerV4.queryFrom (controller, IID_IAAXControllerV4);
    mIControllerV5.queryFrom (controller, IID_IAAXControllerV5);
    mIPageTableController.queryFrom (controller, IID_IAAXPageTableControllerV1);
    mIPageTableControllerV2.queryFrom (controller, IID_IAAXPageTableControllerV2);
    mComponentFactory.queryFrom (controller, IID_IACFComponentFactory);
}

AAX_VController::~AAX_VController()
{
    // The factory goes first; the versions then go newest first as members.
    mComponentFactory.reset();
}

AAX_Result AAX_VController::GetEffectID (AAX_IString* outEffectID) const
{
    return mIController ? mIController->GetEffectID (outEffectID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSampleRate (AAX_CSampleRate* outSampleRate) const
{
    return mIController ? mIController->GetSampleRate (outSampleRate) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outSampleRate);
}

AAX_Result AAX_VController::GetInputStemFormat (AAX_EStemFormat* outStemFormat) const
{
    // Here the fallback is written out: with no controller, the format is set to
    // AAX_eStemFormat_None when the pointer is not null, and then the error is returned.
    if (mIController)
        return mIController->GetInputStemFormat (outStemFormat);

    if (outStemFormat != nullptr)
        *outStemFormat = AAX_eStemFormat_None;

    return AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetOutputStemFormat (AAX_EStemFormat* outStemFormat) const
{
    if (mIController)
        return mIController->GetOutputStemFormat (outStemFormat);

    if (outStemFormat != nullptr)
        *outStemFormat = AAX_eStemFormat_None;

    return AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSignalLatency (int32_t* outSamples) const
{
    return mIController ? mIController->GetSignalLatency (outSamples) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outSamples);
}

AAX_Result AAX_VController::GetCycleCount (AAX_EProperty whichCount, AAX_CPropertyValue* outCycles) const
{
    return mIController ? mIController->GetCycleCount (whichCount, outCycles) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outCycles);
}

AAX_Result AAX_VController::GetTODLocation (AAX_CTimeOfDay* outLocation) const
{
    return mIController ? mIController->GetTODLocation (outLocation) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outLocation);
}

AAX_Result AAX_VController::SetSignalLatency (int32_t numSamples)
{
    return mIController ? mIController->SetSignalLatency (numSamples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetCycleCount (AAX_EProperty* whichCounts, AAX_CPropertyValue* values, int32_t num)
{
    return mIController ? mIController->SetCycleCount (whichCounts, values, num) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::PostPacket (AAX_CFieldIndex fieldIndex, const void* payload, uint32_t payloadSize)
{
    return mIController ? mIController->PostPacket (fieldIndex, payload, payloadSize) : AAX_ERROR_NULL_OBJECT;
}

// Shorthand for a notification with no payload: null data and size 0.
AAX_Result AAX_VController::SendNotification (AAX_CTypeID type)
{
    return mIControllerV2 ? mIControllerV2->SendNotification (type, nullptr, 0) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::SendNotification (AAX_CTypeID type, const void* data, uint32_t size)
{
    return mIControllerV2 ? mIControllerV2->SendNotification (type, data, size) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetCurrentMeterValue (AAX_CTypeID meterID, float* outValue) const
{
    return mIController ? mIController->GetCurrentMeterValue (meterID, outValue) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outValue);
}

AAX_Result AAX_VController::GetMeterPeakValue (AAX_CTypeID meterID, float* outValue) const
{
    return mIController ? mIController->GetMeterPeakValue (meterID, outValue) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outValue);
}

AAX_Result AAX_VController::ClearMeterPeakValue (AAX_CTypeID meterID) const
{
    return mIController ? mIController->ClearMeterPeakValue (meterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterCount (uint32_t* outCount) const
{
    return mIController ? mIController->GetMeterCount (outCount) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outCount);
}

AAX_Result AAX_VController::GetMeterClipped (AAX_CTypeID meterID, AAX_CBoolean* outClipped) const
{
    return mIController ? mIController->GetMeterClipped (meterID, outClipped) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outClipped);
}

AAX_Result AAX_VController::ClearMeterClipped (AAX_CTypeID meterID) const
{
    return mIController ? mIController->ClearMeterClipped (meterID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetNextMIDIPacket (AAX_CFieldIndex* outPort, AAX_CMidiPacket* outPacket)
{
    // Both output pointers go to the fallback helper, since this call fills two values.
    return mIController ? mIController->GetNextMIDIPacket (outPort, outPacket) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outPort, outPacket);
}

AAX_Result AAX_VController::GetHybridSignalLatency (int32_t* outSamples) const
{
    return mIControllerV2 ? mIControllerV2->GetHybridSignalLatency (outSamples) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outSamples);
}

AAX_Result AAX_VController::GetCurrentAutomationTimestamp (AAX_CTransportCounter* outTimestamp) const
{
    return mIControllerV2 ? mIControllerV2->GetCurrentAutomationTimestamp (outTimestamp) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outTimestamp);
}

AAX_Result AAX_VController::GetHostName (AAX_IString* outHostName) const
{
    return mIControllerV2 ? mIControllerV2->GetHostName (outHostName) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetPlugInTargetPlatform (AAX_CTargetPlatform* outPlatform) const
{
    return mIControllerV3 ? mIControllerV3->GetPlugInTargetPlatform (outPlatform) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outPlatform);
}

AAX_Result AAX_VController::GetIsAudioSuite (AAX_CBoolean* outIsAudioSuite) const
{
    return mIControllerV3 ? mIControllerV3->GetIsAudioSuite (outIsAudioSuite) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outIsAudioSuite);
}

AAX_Result AAX_VController::GetHostVersion (uint32_t* outVersion) const
{
    return mIControllerV4 ? mIControllerV4->GetHostVersion (outVersion) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outVersion);
}

AAX_Result AAX_VController::GetWorkerThreadCount (uint32_t* outCount) const
{
    return mIControllerV5 ? mIControllerV5->GetWorkerThreadCount (outCount) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outCount);
}

AAX_Result AAX_VController::GetHostCapabilities (uint32_t* outFlags) const
{
    return mIControllerV5 ? mIControllerV5->GetHostCapabilities (outFlags) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outFlags);
}

// A page table made through the host's factory, filled by one controller method
// and handed to the caller in a wrapper of its own; null on any refusal. The
// reference taken here is always given back.
template <typename FillTable>
AAX_IPageTable* AAX_VController::createPageTable (bool versionPresent, FillTable&& fill) const
{
    // Without the needed page-table controller version, no table is made and the factory is not
    // asked.
    if (!versionPresent)
        return nullptr;

    AAX_ACFInterfacePtr<IACFUnknown> table;

    // With no factory the table stays empty. fill is still called and receives null, and the empty
    // table then makes the result null even if fill reports success.
    if (mComponentFactory)
        AAX_CreateHostComponent (*mComponentFactory.get(), AAXCompID_PageTable, IID_IAAXPageTableV2, table);

    // Either a failure code from the controller or a table that was never made gives null, so
    // callers need only test the returned pointer.
    if (fill (table.get()) != AAX_SUCCESS || !table)
        return nullptr;

    // The caller owns the new wrapper. The wrapper queries its own interface pointers from the
    // table before the local pointer goes out of scope.
    return new AAX_VPageTable (table.get());
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                           uint32_t tableType, int32_t tablePageSize) const
{
    // The lambdas capture the arguments by reference, which holds because createPageTable calls
    // them before it returns; they dereference the page-table controller only after the
    // versionPresent check has passed.
    return createPageTable (static_cast<bool> (mIPageTableController), [&] (IACFUnknown* table)
                            { return mIPageTableController->CopyTableForEffect (manufacturerID, productID, plugInID, tableType, tablePageSize, table); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayout (const char* effectID, const char* layoutName,
                                                           uint32_t tableType, int32_t tablePageSize) const
{
    return createPageTable (static_cast<bool> (mIPageTableController), [&] (IACFUnknown* table)
                            { return mIPageTableController->CopyTableOfLayout (effectID, layoutName, tableType, tablePageSize, table); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffectFromFile (const char* filePath, int32_t fileEncoding,
                                                                   AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                                   uint32_t tableType, int32_t tablePageSize) const
{
    // The file-based copies need version 2 of the page-table controller, so a host with only
    // version 1 gets null.
    return createPageTable (static_cast<bool> (mIPageTableControllerV2), [&] (IACFUnknown* table)
                            { return mIPageTableControllerV2->CopyTableForEffectFromFile (filePath, fileEncoding, manufacturerID, productID, plugInID, tableType, tablePageSize, table); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayoutFromFile (const char* filePath, int32_t fileEncoding, const char* layoutName,
                                                                   uint32_t tableType, int32_t tablePageSize) const
{
    return createPageTable (static_cast<bool> (mIPageTableControllerV2), [&] (IACFUnknown* table)
                            { return mIPageTableControllerV2->CopyTableOfLayoutFromFile (filePath, fileEncoding, layoutName, tableType, tablePageSize, table); });
}
