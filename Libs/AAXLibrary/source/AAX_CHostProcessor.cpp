/*
 * Implements a default host-driven processor for the plug-in. Initialize wraps the host controller
 * in a controller and a host-processing delegate, and queries the effect-parameters interface;
 * Uninitialize drops all three. InitOutputBounds records the source range and gets the destination
 * range from TranslateOutputBounds. Render and analyze hooks default to unimplemented or success.
 * GetAudio and GetSideChainInputNum forward to the delegate only while it exists.
 */
#include "AAX_CHostProcessor.h"

#include "AAX_Errors.h"
#include "AAX_VController.h"
#include "AAX_VHostProcessorDelegate.h"

AAX_CHostProcessor::AAX_CHostProcessor() = default;

AAX_CHostProcessor::~AAX_CHostProcessor()
{
    // Releases the wrappers even if the host never called Uninitialize; a second call only resets
    // empty pointers.
    Uninitialize();
}

ACFRESULT AAX_CHostProcessor::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    // Both interface versions are answered by the same object; any other ID goes to the base
    // class.
    if (iid == IID_IAAXHostProcessorV1 || iid == IID_IAAXHostProcessorV2)
        return AnswerInterface (static_cast<AAX_IHostProcessor*> (this), ppOut);

    return CACFUnknown::InnerQueryInterface (iid, ppOut);
}

AAX_Result AAX_CHostProcessor::Initialize (IACFUnknown* iController)
{
    mController = std::make_unique<AAX_VController> (iController);
    mHostProcessingDelegate = std::make_unique<AAX_VHostProcessorDelegate> (iController);
    mEffectParameters.queryFrom (iController, IID_IAAXEffectParametersV1);

    // Only the effect-parameters query decides the result. The controller and delegate wrappers
    // stay set even when it fails.
    return mEffectParameters ? AAX_SUCCESS : AAX_ERROR_NOT_INITIALIZED;
}

AAX_Result AAX_CHostProcessor::Uninitialize()
{
    // Released in the reverse order of creation in Initialize.
    mEffectParameters.reset();
    mHostProcessingDelegate.reset();
    mController.reset();
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::InitOutputBounds (int64_t iSrcStart, int64_t iSrcEnd, int64_t* oDstStart, int64_t* oDstEnd)
{
    if (oDstStart == nullptr || oDstEnd == nullptr)
        return AAX_ERROR_PLUGIN_NULL_PARAMETER;

    mSrcRangeStart = iSrcStart;
    mSrcRangeEnd = iSrcEnd;
    // The translation writes into the members, which are then copied out. With the default
    // mapping, source (100, 500) yields destination (100, 500).
    const auto result = TranslateOutputBounds (mSrcRangeStart, mSrcRangeEnd, mDstRangeStart, mDstRangeEnd);
    *oDstStart = mDstRangeStart;
    *oDstEnd = mDstRangeEnd;
    return result;
}

AAX_Result AAX_CHostProcessor::TranslateOutputBounds (int64_t iSrcStart, int64_t iSrcEnd, int64_t& oDstStart, int64_t& oDstEnd)
{
    // Identity mapping, so the output covers exactly the input range.
    oDstStart = iSrcStart;
    oDstEnd = iSrcEnd;
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::SetLocation (int64_t iSample)
{
    mLocation = iSample;
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::RenderAudio (const float* const[], int32_t, float* const[], int32_t, int32_t*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CHostProcessor::PreRender (int32_t, int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::PostRender()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::AnalyzeAudio (const float* const[], int32_t, int32_t*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CHostProcessor::PreAnalyze (int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::PostAnalyze()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CHostProcessor::GetClipNameSuffix (int32_t, AAX_IString*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CHostProcessor::GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples)
{
    // The cast gives both branches the same type. Before Initialize or after Uninitialize the call
    // fails instead of dereferencing null.
    return mHostProcessingDelegate != nullptr ? mHostProcessingDelegate->GetAudio (inAudioIns, inAudioInCount, inLocation, ioNumSamples)
                                              : static_cast<AAX_Result> (AAX_ERROR_NOT_INITIALIZED);
}

int32_t AAX_CHostProcessor::GetSideChainInputNum()
{
    // Reports no side-chain inputs while uninitialized.
    return mHostProcessingDelegate != nullptr ? mHostProcessingDelegate->GetSideChainInputNum() : 0;
}

AAX_IController* AAX_CHostProcessor::GetController() noexcept
{
    // Non-owning; null outside the Initialize/Uninitialize window.
    return mController.get();
}

AAX_IHostProcessorDelegate* AAX_CHostProcessor::GetHostProcessorDelegate() noexcept
{
    return mHostProcessingDelegate.get();
}
