/*
 * Wraps the host's processor delegate, which an offline processor uses to pull audio, learn its
 * side-chain input and force analysis or generation passes. Each call checks the version that
 * carries it.
 */
#include "AAX_VHostProcessorDelegate.h"

#include "AAX_Errors.h"

AAX_VHostProcessorDelegate::AAX_VHostProcessorDelegate (IACFUnknown* hostObject)
{
    // The versions extend one another, so the newest one answered serves the older fields too.
    if (ACFSUCCEEDED (mIHostProcessorDelegateV3.queryFrom (hostObject, IID_IAAXHostProcessorDelegateV3)) && mIHostProcessorDelegateV3)
    {
        mIHostProcessorDelegateV2.share (mIHostProcessorDelegateV3.get());
        mIHostProcessorDelegate.share (mIHostProcessorDelegateV3.get());
    }
    else if (ACFSUCCEEDED (mIHostProcessorDelegateV2.queryFrom (hostObject, IID_IAAXHostProcessorDelegateV2)) && mIHostProcessorDelegateV2)
    {
        mIHostProcessorDelegate.share (mIHostProcessorDelegateV2.get());
    }
    else
    {
        // V1 is queried directly only when neither V3 nor V2 answers, and the later pointers then
        // stay empty.
        mIHostProcessorDelegate.queryFrom (hostObject, IID_IAAXHostProcessorDelegateV1);
    }
}

AAX_Result AAX_VHostProcessorDelegate::GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples)
{
    return mIHostProcessorDelegate ? mIHostProcessorDelegate->GetAudio (inAudioIns, inAudioInCount, inLocation, ioNumSamples) : AAX_ERROR_NULL_OBJECT;
}

int32_t AAX_VHostProcessorDelegate::GetSideChainInputNum()
{
    // With no delegate this returns 0, not an error code, because the call returns the number
    // itself.
    return mIHostProcessorDelegate ? mIHostProcessorDelegate->GetSideChainInputNum() : 0;
}

AAX_Result AAX_VHostProcessorDelegate::ForceAnalyze()
{
    return mIHostProcessorDelegateV2 ? mIHostProcessorDelegateV2->ForceAnalyze() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VHostProcessorDelegate::ForceGenerate()
{
    return mIHostProcessorDelegateV3 ? mIHostProcessorDelegateV3->ForceGenerate() : AAX_ERROR_UNIMPLEMENTED;
}
