/*
 * Declares the offline-effect contract, in which the host drives processing by explicit calls:
 * output bounds and location are set first, and render and analyze each have a Pre, a per-window
 * and a Post entry. The per-window calls take channel-pointer arrays with their counts and an
 * int32_t window size that the call may rewrite through its pointer. V2 appends one slot, so one
 * object serves both ids.
 */
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

class AAX_IString;

/** An offline (host-processor) effect as the host calls it; version 2 extends
    version 1 in one table. Nothing in this plug-in creates one. */
class AAX_IACFHostProcessor : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* iController) = 0;
    virtual AAX_Result Uninitialize() = 0;
    /* Takes the source range by value and writes the destination range through two int64_t
       out-pointers, which lets the output span differ from the input. */
    virtual AAX_Result InitOutputBounds (int64_t iSrcStart, int64_t iSrcEnd, int64_t* oDstStart, int64_t* oDstEnd) = 0;
    virtual AAX_Result SetLocation (int64_t iSample) = 0;
    virtual AAX_Result RenderAudio (const float* const inAudioIns[], int32_t inAudioInCount, float* const iAudioOuts[], int32_t iAudioOutCount, int32_t* ioWindowSize) = 0;
    virtual AAX_Result PreRender (int32_t inAudioInCount, int32_t iAudioOutCount, int32_t iWindowSize) = 0;
    virtual AAX_Result PostRender() = 0;
    virtual AAX_Result AnalyzeAudio (const float* const inAudioIns[], int32_t inAudioInCount, int32_t* ioWindowSize) = 0;
    virtual AAX_Result PreAnalyze (int32_t inAudioInCount, int32_t iWindowSize) = 0;
    virtual AAX_Result PostAnalyze() = 0;

protected:
    ~AAX_IACFHostProcessor() = default;
};

class AAX_IACFHostProcessor_V2 : public AAX_IACFHostProcessor
{
public:
    virtual AAX_Result GetClipNameSuffix (int32_t inMaxLength, AAX_IString* outString) const = 0;

protected:
    ~AAX_IACFHostProcessor_V2() = default;
};

/** {457546C0-F6BC-4AF9-BFF7-EBDDC05E56DE} */
inline constexpr acfIID IID_IAAXHostProcessorV1{0x457546C0, 0xF6BC, 0x4AF9, {0xBF, 0xF7, 0xEB, 0xDD, 0xC0, 0x5E, 0x56, 0xDE}};
/** {964E3F3D-434C-5E3A-A2E7-E8F4F3D22E2E} */
inline constexpr acfIID IID_IAAXHostProcessorV2{0x964E3F3D, 0x434C, 0x5E3A, {0xA2, 0xE7, 0xE8, 0xF4, 0xF3, 0xD2, 0x2E, 0x2E}};
