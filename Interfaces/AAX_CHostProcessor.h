#pragma once

#include <memory>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_CACFUnknown.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IHostProcessor.h"

class AAX_IController;
class AAX_IHostProcessorDelegate;
class AAX_VController;
class AAX_VHostProcessorDelegate;

/** The base of an offline effect that reads its input through the host. The
    plug-in registers none; the class completes the component layer. */
class AAX_CHostProcessor : public AAX_IHostProcessor, public CACFUnknown
{
public:
    AAX_CHostProcessor();
    ~AAX_CHostProcessor() override;

    ACF_DECLARE_STANDARD_UNKNOWN()
    ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut) override;

    /** Builds the controller and delegate wrappers and finds the effect's data
        model; -20011 when the host gives none. */
    AAX_Result Initialize (IACFUnknown* iController) override;
    AAX_Result Uninitialize() override;
    /** Keeps the source bounds and the destination bounds TranslateOutputBounds
        makes of them; -20030 for a missing out location. */
    AAX_Result InitOutputBounds (int64_t iSrcStart, int64_t iSrcEnd, int64_t* oDstStart, int64_t* oDstEnd) override;
    AAX_Result SetLocation (int64_t iSample) override;
    AAX_Result RenderAudio (const float* const inAudioIns[], int32_t inAudioInCount, float* const iAudioOuts[], int32_t iAudioOutCount, int32_t* ioWindowSize) override;
    AAX_Result PreRender (int32_t inAudioInCount, int32_t iAudioOutCount, int32_t iWindowSize) override;
    AAX_Result PostRender() override;
    AAX_Result AnalyzeAudio (const float* const inAudioIns[], int32_t inAudioInCount, int32_t* ioWindowSize) override;
    AAX_Result PreAnalyze (int32_t inAudioInCount, int32_t iWindowSize) override;
    AAX_Result PostAnalyze() override;
    AAX_Result GetClipNameSuffix (int32_t inMaxLength, AAX_IString* outString) const override;

    AAX_CHostProcessor (const AAX_CHostProcessor&) = delete;
    AAX_CHostProcessor& operator= (const AAX_CHostProcessor&) = delete;

protected:
    /** Destination bounds for the source bounds; the same bounds by default. */
    virtual AAX_Result TranslateOutputBounds (int64_t iSrcStart, int64_t iSrcEnd, int64_t& oDstStart, int64_t& oDstEnd);

    /** Reads input audio through the host (forwards to the host's delegate). */
    AAX_Result GetAudio (const float* const inAudioIns[], int32_t inAudioInCount, int64_t inLocation, int32_t* ioNumSamples);
    int32_t GetSideChainInputNum();

    AAX_IController* GetController() noexcept;
    AAX_IHostProcessorDelegate* GetHostProcessorDelegate() noexcept;
    AAX_IACFEffectParameters* GetEffectParameters() noexcept { return mEffectParameters.get(); }
    int64_t GetLocation() const noexcept { return mLocation; }
    int64_t GetSrcStart() const noexcept { return mSrcRangeStart; }
    int64_t GetSrcEnd() const noexcept { return mSrcRangeEnd; }
    int64_t GetDstStart() const noexcept { return mDstRangeStart; }
    int64_t GetDstEnd() const noexcept { return mDstRangeEnd; }

private:
    std::unique_ptr<AAX_VController> mController;
    std::unique_ptr<AAX_VHostProcessorDelegate> mHostProcessingDelegate;
    AAX_ACFInterfacePtr<AAX_IACFEffectParameters> mEffectParameters;
    int64_t mSrcRangeStart = 0, mSrcRangeEnd = 0, mDstRangeStart = 0, mDstRangeEnd = 0, mLocation = 0;
};
