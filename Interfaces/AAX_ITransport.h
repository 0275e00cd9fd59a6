// The host's transport as the plug-in sees it. Every query is const so that a
// play head can read it through a const reference.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_HostInterfaceTypes.h"

// Positions come in samples or in ticks; GetTicksPerQuarter and GetCurrentTicksPerBeat relate
// ticks to the musical grid.
class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() {}

    virtual AAX_Result GetCurrentTempo (double* outBeatsPerMinute) const = 0;
    virtual AAX_Result GetCurrentMeter (int32_t* outNumerator, int32_t* outDenominator) const = 0;
    virtual AAX_Result IsTransportPlaying (bool* outIsPlaying) const = 0;
    virtual AAX_Result GetCurrentTickPosition (int64_t* outTicks) const = 0;
    // Reports through three out pointers whether looping is on and the loop's start and end in
    // ticks.
    virtual AAX_Result GetCurrentLoopPosition (bool* outLooping, int64_t* outStartTick, int64_t* outEndTick) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* outSampleLocation) const = 0;
    // Converts the given sample location to ticks, where GetCurrentTickPosition reads the current
    // position.
    virtual AAX_Result GetCustomTickPosition (int64_t* outTicks, int64_t sampleLocation) const = 0;
    virtual AAX_Result GetBarBeatPosition (int32_t* outBars, int32_t* outBeats, int64_t* outDisplayTicks, int64_t sampleLocation) const = 0;
    virtual AAX_Result GetTicksPerQuarter (uint32_t* outTicks) const = 0;
    virtual AAX_Result GetCurrentTicksPerBeat (uint32_t* outTicks) const = 0;
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* outSampleLocation) const = 0;
    // Uses the same frame-rate type as GetHDTimeCodeInfo, but its offset is 32-bit, where the HD
    // form carries a 64-bit offset.
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, int32_t* outOffset) const = 0;
    virtual AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outRate, int64_t* outOffset) const = 0;
    virtual AAX_Result IsMetronomeEnabled (int32_t* outIsEnabled) const = 0;
    virtual AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outFrameRate, int64_t* outOffset) const = 0;
    // The two requests are not const because they ask the host to change the transport rather than
    // read it.
    virtual AAX_Result RequestTransportStart() = 0;
    virtual AAX_Result RequestTransportStop() = 0;
    virtual AAX_Result GetTimelineSelectionEndPosition (int64_t* outSampleLocation) const = 0;
    // Unlike the other position queries, the sample location comes before the out pointer here.
    virtual AAX_Result GetKeySignature (int64_t sampleLocation, uint32_t* outKeySignature) const = 0;
};
