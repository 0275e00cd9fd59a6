/*
 * Lets plug-in code read the host's tempo, meter, play state, tick, sample, bar-beat and time-code
 * positions and key signature, and ask the host to start or stop playback. The constructor fills
 * the interface pointers once from one controller object; after that the methods only read them,
 * which is what allows a play head on another thread to share one instance.
 */
#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"

/** The host's transport in every version it offers (1 to 6), all queried from
    the host controller. Version 1 missing: -20004; later versions: -20009; out
    values cleared. Only reads its pointers after construction, so a play head
    may read it on any thread the host allows. */
class AAX_VTransport final : public AAX_ITransport
{
public:
    /* Any interface the controller does not answer stays an empty pointer, and the methods then
       report that version as missing. */
    explicit AAX_VTransport (IACFUnknown* controller);
    ~AAX_VTransport() override = default;

    AAX_Result GetCurrentTempo (double* outBeatsPerMinute) const override;
    AAX_Result GetCurrentMeter (int32_t* outNumerator, int32_t* outDenominator) const override;
    AAX_Result IsTransportPlaying (bool* outIsPlaying) const override;
    AAX_Result GetCurrentTickPosition (int64_t* outTicks) const override;
    AAX_Result GetCurrentLoopPosition (bool* outLooping, int64_t* outStartTick, int64_t* outEndTick) const override;
    AAX_Result GetCurrentNativeSampleLocation (int64_t* outSampleLocation) const override;
    /* Unlike the current-position getters, these two convert a caller-given sample location,
       passed last after the out values. */
    AAX_Result GetCustomTickPosition (int64_t* outTicks, int64_t sampleLocation) const override;
    AAX_Result GetBarBeatPosition (int32_t* outBars, int32_t* outBeats, int64_t* outDisplayTicks, int64_t sampleLocation) const override;
    AAX_Result GetTicksPerQuarter (uint32_t* outTicks) const override;
    AAX_Result GetCurrentTicksPerBeat (uint32_t* outTicks) const override;
    AAX_Result GetTimelineSelectionStartPosition (int64_t* outSampleLocation) const override;
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, int32_t* outOffset) const override;
    AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outRate, int64_t* outOffset) const override;
    AAX_Result IsMetronomeEnabled (int32_t* outIsEnabled) const override;
    AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outFrameRate, int64_t* outOffset) const override;
    /* Non-const because they ask the host to act rather than report, yet they still only read the
       stored pointers. */
    AAX_Result RequestTransportStart() override;
    AAX_Result RequestTransportStop() override;
    AAX_Result GetTimelineSelectionEndPosition (int64_t* outSampleLocation) const override;
    AAX_Result GetKeySignature (int64_t sampleLocation, uint32_t* outKeySignature) const override;

    AAX_VTransport (const AAX_VTransport&) = delete;
    AAX_VTransport& operator= (const AAX_VTransport&) = delete;

private:
    /* Each pointer is set on its own, so one version being present says nothing about another. */
    AAX_ACFInterfacePtr<AAX_IACFTransport> mITransport;
    AAX_ACFInterfacePtr<AAX_IACFTransport_V2> mITransportV2;
    AAX_ACFInterfacePtr<AAX_IACFTransport_V3> mITransportV3;
    AAX_ACFInterfacePtr<AAX_IACFTransport_V4> mITransportV4;
    AAX_ACFInterfacePtr<AAX_IACFTransport_V5> mITransportV5;
    AAX_ACFInterfacePtr<AAX_IACFTransportControl> mITransportControl;
};
