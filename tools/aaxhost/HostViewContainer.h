#pragma once

#include <optional>

#include "AAX_IACFViewContainer.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** The host window that holds the plug-in's view, offering the chosen versions
    (1 to 3) and recording every call. Its type and native pointer are the
    members below; by default the recorded answer and the object itself. A
    host on Linux reports the HWND type with an X11 window id as the pointer,
    which is what the framework's view attaches to there. */
class HostViewContainer final : public HostObject<AAX_IACFViewContainer_V3>, public HostCallLog
{
public:
    HostViewContainer (HostRefLedger& ledger, const std::vector<int>& versions)
        : HostObject (ledger, "view container", offeredVersions ({IID_IAAXViewContainerV1, IID_IAAXViewContainerV2, IID_IAAXViewContainerV3}, versions))
    {
    }

    int32_t GetType() override
    {
        const auto recorded = record ("GetType");
        return type.value_or (recorded);
    }
    void* GetPtr() override
    {
        record ("GetPtr");
        return nativeView;
    }
    AAX_Result GetModifiers (uint32_t* out) override
    {
        *out = 1;
        return record ("GetModifiers");
    }
    AAX_Result SetViewSize (AAX_Point& size) override { return record ("SetViewSize", size.vert, size.horz); }
    AAX_Result HandleParameterMouseDown (AAX_CParamID id, uint32_t mods) override { return record ("HandleParameterMouseDown", id, mods); }
    AAX_Result HandleParameterMouseDrag (AAX_CParamID id, uint32_t mods) override { return record ("HandleParameterMouseDrag", id, mods); }
    AAX_Result HandleParameterMouseUp (AAX_CParamID id, uint32_t mods) override { return record ("HandleParameterMouseUp", id, mods); }
    AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID*, uint32_t num, uint32_t mods) override { return record ("HandleMultipleParametersMouseDown", num, mods); }
    AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID*, uint32_t num, uint32_t mods) override { return record ("HandleMultipleParametersMouseDrag", num, mods); }
    AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID*, uint32_t num, uint32_t mods) override { return record ("HandleMultipleParametersMouseUp", num, mods); }
    AAX_Result HandleParameterMouseEnter (AAX_CParamID id, uint32_t mods) override { return record ("HandleParameterMouseEnter", id, mods); }
    AAX_Result HandleParameterMouseExit (AAX_CParamID id, uint32_t mods) override { return record ("HandleParameterMouseExit", id, mods); }

    std::optional<int32_t> type; // empty: the recorded answer
    void* nativeView = this;
};

} // namespace aaxhost
