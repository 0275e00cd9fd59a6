/*
 * Wraps a host transport controller through five versioned query interfaces and one
 * transport-control interface, all queried from the same object at construction. Each getter
 * forwards to the version named in its body. When that version is absent, it returns what
 * AAX_AnswerWithoutVersion gives for the same output pointers. Version-1 getters pass it
 * AAX_ERROR_NULL_OBJECT, and later versions pass AAX_ERROR_UNIMPLEMENTED. Start and stop requests
 * need the control interface.
 */
#include "AAX_VTransport.h"

#include "AAX_Errors.h"
#include "AAX_MissingVersion.h"

AAX_VTransport::AAX_VTransport (IACFUnknown* controller)
{
    // Each version is queried on its own, so any subset may be present. Having a later version
    // does not mean the earlier ones were found.
    mITransport.queryFrom (controller, IID_IAAXTransportV1);
    mITransportV2.queryFrom (controller, IID_IAAXTransportV2);
    mITransportV3.queryFrom (controller, IID_IAAXTransportV3);
    mITransportV4.queryFrom (controller, IID_IAAXTransportV4);
    mITransportV5.queryFrom (controller, IID_IAAXTransportV5);
    mITransportControl.queryFrom (controller, IID_IAAXTransportControlV1);
}

AAX_Result AAX_VTransport::GetCurrentTempo (double* outBeatsPerMinute) const
{
    // For version-1 calls a missing interface counts as a null object, not as an unimplemented
    // feature.
    return mITransport ? mITransport->GetCurrentTempo (outBeatsPerMinute) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outBeatsPerMinute);
}

AAX_Result AAX_VTransport::GetCurrentMeter (int32_t* outNumerator, int32_t* outDenominator) const
{
    return mITransport ? mITransport->GetCurrentMeter (outNumerator, outDenominator)
                       : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outNumerator, outDenominator);
}

AAX_Result AAX_VTransport::IsTransportPlaying (bool* outIsPlaying) const
{
    return mITransport ? mITransport->IsTransportPlaying (outIsPlaying) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outIsPlaying);
}

AAX_Result AAX_VTransport::GetCurrentTickPosition (int64_t* outTicks) const
{
    return mITransport ? mITransport->GetCurrentTickPosition (outTicks) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outTicks);
}

AAX_Result AAX_VTransport::GetCurrentLoopPosition (bool* outLooping, int64_t* outStartTick, int64_t* outEndTick) const
{
    return mITransport ? mITransport->GetCurrentLoopPosition (outLooping, outStartTick, outEndTick)
                       : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outLooping, outStartTick, outEndTick);
}

AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation (int64_t* outSampleLocation) const
{
    return mITransport ? mITransport->GetCurrentNativeSampleLocation (outSampleLocation)
                       : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outSampleLocation);
}

AAX_Result AAX_VTransport::GetCustomTickPosition (int64_t* outTicks, int64_t sampleLocation) const
{
    // Only the output pointer goes to the fallback. The sample location matters only when the host
    // answers.
    return mITransport ? mITransport->GetCustomTickPosition (outTicks, sampleLocation) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outTicks);
}

AAX_Result AAX_VTransport::GetBarBeatPosition (int32_t* outBars, int32_t* outBeats, int64_t* outDisplayTicks, int64_t sampleLocation) const
{
    // With no version 1, all three outputs (bars, beats, display ticks) go to the fallback
    // together.
    return mITransport ? mITransport->GetBarBeatPosition (outBars, outBeats, outDisplayTicks, sampleLocation)
                       : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outBars, outBeats, outDisplayTicks);
}

AAX_Result AAX_VTransport::GetTicksPerQuarter (uint32_t* outTicks) const
{
    return mITransport ? mITransport->GetTicksPerQuarter (outTicks) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outTicks);
}

AAX_Result AAX_VTransport::GetCurrentTicksPerBeat (uint32_t* outTicks) const
{
    return mITransport ? mITransport->GetCurrentTicksPerBeat (outTicks) : AAX_AnswerWithoutVersion (AAX_ERROR_NULL_OBJECT, outTicks);
}

AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition (int64_t* outSampleLocation) const
{
    // The selection start comes from version 2.
    return mITransportV2 ? mITransportV2->GetTimelineSelectionStartPosition (outSampleLocation)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outSampleLocation);
}

AAX_Result AAX_VTransport::GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, int32_t* outOffset) const
{
    return mITransportV2 ? mITransportV2->GetTimeCodeInfo (outFrameRate, outOffset)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outFrameRate, outOffset);
}

AAX_Result AAX_VTransport::GetFeetFramesInfo (AAX_EFeetFramesRate* outRate, int64_t* outOffset) const
{
    return mITransportV2 ? mITransportV2->GetFeetFramesInfo (outRate, outOffset)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outRate, outOffset);
}

AAX_Result AAX_VTransport::IsMetronomeEnabled (int32_t* outIsEnabled) const
{
    return mITransportV2 ? mITransportV2->IsMetronomeEnabled (outIsEnabled) : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outIsEnabled);
}

AAX_Result AAX_VTransport::GetHDTimeCodeInfo (AAX_EFrameRate* outFrameRate, int64_t* outOffset) const
{
    // The HD variant needs version 3, even where version 2 supplies GetTimeCodeInfo. Its offset is
    // 64-bit, against the older call's 32-bit offset.
    return mITransportV3 ? mITransportV3->GetHDTimeCodeInfo (outFrameRate, outOffset)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outFrameRate, outOffset);
}

AAX_Result AAX_VTransport::RequestTransportStart()
{
    // There is no output to answer, so the plain error code is returned.
    return mITransportControl ? mITransportControl->RequestTransportStart() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::RequestTransportStop()
{
    return mITransportControl ? mITransportControl->RequestTransportStop() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetTimelineSelectionEndPosition (int64_t* outSampleLocation) const
{
    // The selection end needs version 4. A host with only versions 1 to 3 gives a start position
    // but answers AAX_ERROR_UNIMPLEMENTED here.
    return mITransportV4 ? mITransportV4->GetTimelineSelectionEndPosition (outSampleLocation)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outSampleLocation);
}

AAX_Result AAX_VTransport::GetKeySignature (int64_t sampleLocation, uint32_t* outKeySignature) const
{
    // The key signature at sampleLocation comes from version 5 alone.
    return mITransportV5 ? mITransportV5->GetKeySignature (sampleLocation, outKeySignature)
                         : AAX_AnswerWithoutVersion (AAX_ERROR_UNIMPLEMENTED, outKeySignature);
}
