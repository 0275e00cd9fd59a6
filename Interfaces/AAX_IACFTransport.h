// The host's transport as it arrives over ACF: versions 1 to 5 extend one
// another; version 6 (transport control) is a table of its own.
#pragma once

#include "AAX.h"
#include "AAX_Enums.h"
#include "AAX_HostInterfaceTypes.h"
#include "ACF/acfunknown.h"

// Holds slots 1 to 10; each later version appends after the last, up to slot 17 in V5, so a new
// query goes after slot 17 and no existing slot moves.
class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result GetCurrentTempo (double* outBeatsPerMinute) const = 0;                                                                // 1
    virtual AAX_Result GetCurrentMeter (int32_t* outNumerator, int32_t* outDenominator) const = 0;                                           // 2
    // Returns through a bool pointer, while IsMetronomeEnabled in V2 uses int32_t, so callers must
    // pass the matching pointer type.
    virtual AAX_Result IsTransportPlaying (bool* outIsPlaying) const = 0;                                                                    // 3
    // Positions are int64_t ticks; GetTicksPerQuarter and GetCurrentTicksPerBeat give uint32_t
    // divisors, e.g. 1920 ticks at 960 per quarter make two quarters.
    virtual AAX_Result GetCurrentTickPosition (int64_t* outTicks) const = 0;                                                                 // 4
    // Writes a looping flag and the loop's start and end ticks in one call.
    virtual AAX_Result GetCurrentLoopPosition (bool* outLooping, int64_t* outStartTick, int64_t* outEndTick) const = 0;                      // 5
    // The Current calls read the present position, while the custom and bar-beat queries take a
    // sampleLocation argument to ask about any other sample.
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* outSampleLocation) const = 0;                                                // 6
    virtual AAX_Result GetCustomTickPosition (int64_t* outTicks, int64_t sampleLocation) const = 0;                                          // 7
    // Splits one position into bars, beats and display ticks, each through its own pointer.
    virtual AAX_Result GetBarBeatPosition (int32_t* outBars, int32_t* outBeats, int64_t* outDisplayTicks, int64_t sampleLocation) const = 0; // 8
    virtual AAX_Result GetTicksPerQuarter (uint32_t* outTicks) const = 0;                                                                    // 9
    virtual AAX_Result GetCurrentTicksPerBeat (uint32_t* outTicks) const = 0;                                                                // 10

protected:
    ~AAX_IACFTransport() = default;
};

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    // Selection start is here, but selection end exists only in V4, so reading both needs the V4
    // id.
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* outSampleLocation) const = 0;       // 11
    // The time code offset is int32_t here and int64_t in V3's GetHDTimeCodeInfo; the frame rate
    // is an AAX_EFrameRate in both.
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* outFrameRate, int32_t* outOffset) const = 0;   // 12
    virtual AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* outRate, int64_t* outOffset) const = 0; // 13
    virtual AAX_Result IsMetronomeEnabled (int32_t* outIsEnabled) const = 0;                           // 14

protected:
    ~AAX_IACFTransport_V2() = default;
};

class AAX_IACFTransport_V3 : public AAX_IACFTransport_V2
{
public:
    virtual AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* outFrameRate, int64_t* outOffset) const = 0; // 15

protected:
    ~AAX_IACFTransport_V3() = default;
};

class AAX_IACFTransport_V4 : public AAX_IACFTransport_V3
{
public:
    virtual AAX_Result GetTimelineSelectionEndPosition (int64_t* outSampleLocation) const = 0; // 16

protected:
    ~AAX_IACFTransport_V4() = default;
};

class AAX_IACFTransport_V5 : public AAX_IACFTransport_V4
{
public:
    // Takes the sample location first, unlike the other location-taking queries, which put it
    // last.
    virtual AAX_Result GetKeySignature (int64_t sampleLocation, uint32_t* outKeySignature) const = 0; // 17

protected:
    ~AAX_IACFTransport_V5() = default;
};

// Derives straight from IACFUnknown, so its numbering restarts at 1 and it must be requested
// separately by IID_IAAXTransportControlV1.
class AAX_IACFTransportControl : public IACFUnknown
{
public:
    // Both are requests that return only an AAX_Result; nothing in this table reports whether the
    // transport actually started or stopped.
    virtual AAX_Result RequestTransportStart() = 0; // 1
    virtual AAX_Result RequestTransportStop() = 0;  // 2

protected:
    ~AAX_IACFTransportControl() = default;
};

/** {5CEE4EF4-6337-4359-B63B-FE58DC36543A} */
inline constexpr acfIID IID_IAAXTransportV1{0x5CEE4EF4, 0x6337, 0x4359, {0xB6, 0x3B, 0xFE, 0x58, 0xDC, 0x36, 0x54, 0x3A}};
/** {203CBD9F-982C-4FE6-A827-07480257AEC3} */
inline constexpr acfIID IID_IAAXTransportV2{0x203CBD9F, 0x982C, 0x4FE6, {0xA8, 0x27, 0x07, 0x48, 0x02, 0x57, 0xAE, 0xC3}};
/** {AF79E815-ECFE-1FB4-8A2E-24AB0EC08EF0} */
inline constexpr acfIID IID_IAAXTransportV3{0xAF79E815, 0xECFE, 0x1FB4, {0x8A, 0x2E, 0x24, 0xAB, 0x0E, 0xC0, 0x8E, 0xF0}};
/** {CAD3748B-5F34-4A1D-B59E-126ECFB01177} */
inline constexpr acfIID IID_IAAXTransportV4{0xCAD3748B, 0x5F34, 0x4A1D, {0xB5, 0x9E, 0x12, 0x6E, 0xCF, 0xB0, 0x11, 0x77}};
/** {E8B5E908-F8F6-44BA-AC92-1D8EE1D44B58} */
inline constexpr acfIID IID_IAAXTransportV5{0xE8B5E908, 0xF8F6, 0x44BA, {0xAC, 0x92, 0x1D, 0x8E, 0xE1, 0xD4, 0x4B, 0x58}};
/** {CE6DDB20-1B7C-4559-9EE8-D7698645A143} */
inline constexpr acfIID IID_IAAXTransportControlV1{0xCE6DDB20, 0x1B7C, 0x4559, {0x9E, 0xE8, 0xD7, 0x69, 0x86, 0x45, 0xA1, 0x43}};
