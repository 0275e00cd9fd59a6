#pragma once

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFHostProcessorDelegate.h"
#include "AAX_IHostProcessorDelegate.h"

/** The host side of an offline effect in its three versions. The newest version
    the host answers also fills the older fields, each with its own reference. */
class AAX_VHostProcessorDelegate final : public AAX_IHostProcessorDelegate
{
public:
    explicit AAX_VHostProcessorDelegate (IACFUnknown* hostObject);
    ~AAX_VHostProcessorDelegate() override = default;

    /** -20004 without version 1. */
    AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples) override;
    /** 0 without version 1. */
    int32_t GetSideChainInputNum() override;
    /** -20009 without version 2. */
    AAX_Result ForceAnalyze() override;
    /** -20009 without version 3. */
    AAX_Result ForceGenerate() override;

    AAX_VHostProcessorDelegate (const AAX_VHostProcessorDelegate&) = delete;
    AAX_VHostProcessorDelegate& operator= (const AAX_VHostProcessorDelegate&) = delete;

private:
    AAX_ACFInterfacePtr<AAX_IACFHostProcessorDelegate> mIHostProcessorDelegate;
    AAX_ACFInterfacePtr<AAX_IACFHostProcessorDelegate_V2> mIHostProcessorDelegateV2;
    AAX_ACFInterfacePtr<AAX_IACFHostProcessorDelegate_V3> mIHostProcessorDelegateV3;
};
