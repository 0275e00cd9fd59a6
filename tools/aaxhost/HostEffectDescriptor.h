/*
 * Records what a plug-in declares about one effect and answers only the descriptor versions chosen
 * at construction. The release log goes to LoggedHostObject, which forwards the other arguments to
 * HostObject, so the descriptor's final release is logged. Procedure pointers are also kept by id,
 * so a host can later call the plug-in's factories.
 */
#pragma once

#include <map>

#include "AAX_IACFEffectDescriptor.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostReleaseLog.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** A host effect descriptor offering the chosen versions (1, 2) and recording every call. */
class HostEffectDescriptor final : public LoggedHostObject<HostObject<AAX_IACFEffectDescriptor_V2>>, public HostCallLog
{
public:
    HostEffectDescriptor (HostRefLedger& ledger, HostReleaseLog* log, std::string name, const std::vector<int>& versions)
        : LoggedHostObject (log, ledger, std::move (name), offeredVersions ({IID_IAAXEffectDescriptorV1, IID_IAAXEffectDescriptorV2}, versions))
    {
        answer = AAX_SUCCESS;
    }

    // Only whether a component was given is recorded; no reference is taken on it.
    AAX_Result AddComponent (IACFUnknown* component) override { return record ("AddComponent", component != nullptr); }
    AAX_Result AddName (const char* name) override { return record ("AddName", name); }
    AAX_Result AddCategory (uint32_t category) override { return record ("AddCategory", category); }
    AAX_Result AddCategoryBypassParameter (uint32_t category, AAX_CParamID id) override { return record ("AddCategoryBypassParameter", category, id); }
    AAX_Result AddProcPtr (void* proc, AAX_CProcPtrID id) override
    {
        // A second registration under the same id replaces the first, and a null pointer is stored
        // too.
        procs[id] = proc;
        return record ("AddProcPtr", proc != nullptr, id);
    }
    AAX_Result SetProperties (IACFUnknown* properties) override { return record ("SetProperties", properties != nullptr); }
    AAX_Result AddResourceInfo (AAX_EResourceType type, const char* file) override { return record ("AddResourceInfo", type, file); }
    // The properties object is recorded only as present or absent and is not kept.
    AAX_Result AddMeterDescription (AAX_CTypeID id, const char* name, IACFUnknown* properties) override { return record ("AddMeterDescription", id, name, properties != nullptr); }
    AAX_Result AddControlMIDINode (AAX_CTypeID id, AAX_EMIDINodeType type, const char name[], uint32_t mask) override { return record ("AddControlMIDINode", id, type, name, mask); }

    /** The factories registered, by procedure id, as the host would call them. */
    std::map<AAX_CProcPtrID, void*> procs;
};

} // namespace aaxhost
