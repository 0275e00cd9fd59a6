// The host side of an offline (host-processor) effect, as it arrives over ACF:
// three versions, each extending the one before.
#pragma once

#include "AAX.h"
#include "ACF/acfunknown.h"

// The trailing numbers count slots across the chain; V2 and V3 each add one slot after their
// parent's, so any new method must come after slot 4.
class AAX_IACFHostProcessorDelegate : public IACFUnknown
{
public:
    // inAudioIns is an array of inAudioInCount channel pointers; ioNumSamples carries the request
    // in and may be rewritten with the count actually delivered.
    virtual AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) = 0; // 1
    // Returns the count directly as int32_t instead of an AAX_Result, so it has no error channel.
    virtual int32_t GetSideChainInputNum() = 0;                                                                                           // 2

protected:
    ~AAX_IACFHostProcessorDelegate() = default;
};

class AAX_IACFHostProcessorDelegate_V2 : public AAX_IACFHostProcessorDelegate
{
public:
    virtual AAX_Result ForceAnalyze() = 0; // 3

protected:
    ~AAX_IACFHostProcessorDelegate_V2() = default;
};

class AAX_IACFHostProcessorDelegate_V3 : public AAX_IACFHostProcessorDelegate_V2
{
public:
    virtual AAX_Result ForceGenerate() = 0; // 4

protected:
    ~AAX_IACFHostProcessorDelegate_V3() = default;
};

/** {9D4E3D3D-43DC-5EDA-8227-E2F2F8D56E8E} */
inline constexpr acfIID IID_IAAXHostProcessorDelegateV1{0x9D4E3D3D, 0x43DC, 0x5EDA, {0x82, 0x27, 0xE2, 0xF2, 0xF8, 0xD5, 0x6E, 0x8E}};
/** {FB6DE2C9-29D0-4683-B348-C778F4CD625B} */
inline constexpr acfIID IID_IAAXHostProcessorDelegateV2{0xFB6DE2C9, 0x29D0, 0x4683, {0xB3, 0x48, 0xC7, 0x78, 0xF4, 0xCD, 0x62, 0x5B}};
/** {5DFEF2B3-7027-46B5-AE3A-2794C6E0A8A0} */
inline constexpr acfIID IID_IAAXHostProcessorDelegateV3{0x5DFEF2B3, 0x7027, 0x46B5, {0xAE, 0x3A, 0x27, 0x94, 0xC6, 0xE0, 0xA8, 0xA0}};
