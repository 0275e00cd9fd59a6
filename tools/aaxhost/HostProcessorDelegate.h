/*
 * Plays the host side of an offline effect, answering only the delegate versions chosen at
 * construction and recording each call without supplying audio.
 */
#pragma once

#include "AAX_IACFHostProcessorDelegate.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** The host side of an offline effect, offering the chosen versions (1 to 3). */
class HostProcessorDelegate final : public HostObject<AAX_IACFHostProcessorDelegate_V3>, public HostCallLog
{
public:
    HostProcessorDelegate (HostRefLedger& ledger, const std::vector<int>& versions)
        : HostObject (ledger, "host-processor delegate",
                      offeredVersions ({IID_IAAXHostProcessorDelegateV1, IID_IAAXHostProcessorDelegateV2, IID_IAAXHostProcessorDelegateV3}, versions))
    {
    }

    // Neither the output buffers nor the count out-parameter are written.
    AAX_Result GetAudio (const float* const[], int32_t inputCount, int64_t location, int32_t*) override { return record ("GetAudio", inputCount, location); }
    // Returns record's answer as the side-chain input number.
    int32_t GetSideChainInputNum() override { return record ("GetSideChainInputNum"); }
    AAX_Result ForceAnalyze() override { return record ("ForceAnalyze"); }
    AAX_Result ForceGenerate() override { return record ("ForceGenerate"); }
};

} // namespace aaxhost
