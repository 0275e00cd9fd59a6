/*
 * Stands in for the host's transport with fixed answers. Each getter writes constant values into
 * its outputs and then returns whatever record yields for the call's name, together with the
 * location where one is passed. Queries for the control table are answered in the .cpp, and every
 * other identifier goes through HostObject. Both tables forward AddRef and Release to HostObject,
 * so they share one reference count.
 */
#pragma once

#include "AAX_IACFTransport.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** The host's transport, reached through the controller: versions 1 to 5 in one
    table, version 6 (transport control) in a second; records every call. */
class HostTransport final : public HostObject<AAX_IACFTransport_V5>, public AAX_IACFTransportControl, public HostCallLog
{
public:
    static std::vector<acfIID> allVersions();

    HostTransport (HostRefLedger& ledger, const std::vector<int>& versions);

    // Casting through AAX_IACFTransport picks the first table's unknown rather than the control
    // table's, giving callers one definite pointer.
    IACFUnknown* unknown() noexcept { return static_cast<AAX_IACFTransport*> (this); }

    ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override;
    // Both tables forward to HostObject, so a reference taken through either one is counted, and
    // released, against the same count.
    acfUInt32 AddRef() override { return HostObject::AddRef(); }
    acfUInt32 Release() override { return HostObject::Release(); }

    // Outputs are written before record is called, so they hold these values whatever record
    // returns.
    AAX_Result GetCurrentTempo (double* out) const override
    {
        *out = 120.0;
        return record ("GetCurrentTempo");
    }
    AAX_Result GetCurrentMeter (int32_t* num, int32_t* den) const override
    {
        *num = 3;
        *den = 4;
        return record ("GetCurrentMeter");
    }
    AAX_Result IsTransportPlaying (bool* out) const override
    {
        *out = true;
        return record ("IsTransportPlaying");
    }
    // Every position and offset getter here answers 9.
    AAX_Result GetCurrentTickPosition (int64_t* out) const override
    {
        *out = 9;
        return record ("GetCurrentTickPosition");
    }
    // Start and end are both 9, so the reported loop has zero length even though looping is true.
    AAX_Result GetCurrentLoopPosition (bool* looping, int64_t* start, int64_t* end) const override
    {
        *looping = true;
        *start = *end = 9;
        return record ("GetCurrentLoopPosition");
    }
    AAX_Result GetCurrentNativeSampleLocation (int64_t* out) const override
    {
        *out = 9;
        return record ("GetCurrentNativeSampleLocation");
    }
    // The location argument is recorded with the call's name, so a test can check which location
    // the plug-in asked about.
    AAX_Result GetCustomTickPosition (int64_t* out, int64_t location) const override
    {
        *out = 9;
        return record ("GetCustomTickPosition", location);
    }
    AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* ticks, int64_t location) const override
    {
        *bars = *beats = 1;
        *ticks = 9;
        return record ("GetBarBeatPosition", location);
    }
    // The per-beat answer below is also 960000, which matches a quarter-note beat in the 3/4 meter
    // reported above.
    AAX_Result GetTicksPerQuarter (uint32_t* out) const override
    {
        *out = 960000;
        return record ("GetTicksPerQuarter");
    }
    AAX_Result GetCurrentTicksPerBeat (uint32_t* out) const override
    {
        *out = 960000;
        return record ("GetCurrentTicksPerBeat");
    }
    AAX_Result GetTimelineSelectionStartPosition (int64_t* out) const override
    {
        *out = 9;
        return record ("GetTimelineSelectionStartPosition");
    }
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* rate, int32_t* offset) const override
    {
        *rate = AAX_eFrameRate_25Frame;
        *offset = 9;
        return record ("GetTimeCodeInfo");
    }
    AAX_Result GetFeetFramesInfo (AAX_EFeetFramesRate* rate, int64_t* offset) const override
    {
        *rate = AAX_eFeetFramesRate_25;
        *offset = 9;
        return record ("GetFeetFramesInfo");
    }
    AAX_Result IsMetronomeEnabled (int32_t* out) const override
    {
        *out = 1;
        return record ("IsMetronomeEnabled");
    }
    AAX_Result GetHDTimeCodeInfo (AAX_EFrameRate* rate, int64_t* offset) const override
    {
        *rate = AAX_eFrameRate_25Frame;
        *offset = 9;
        return record ("GetHDTimeCodeInfo");
    }
    AAX_Result GetTimelineSelectionEndPosition (int64_t* out) const override
    {
        *out = 9;
        return record ("GetTimelineSelectionEndPosition");
    }
    AAX_Result GetKeySignature (int64_t location, uint32_t* out) const override
    {
        *out = 9;
        return record ("GetKeySignature", location);
    }
    // These control requests only record; nothing reported by the getters changes.
    AAX_Result RequestTransportStart() override { return record ("RequestTransportStart"); }
    AAX_Result RequestTransportStop() override { return record ("RequestTransportStop"); }
};

} // namespace aaxhost
