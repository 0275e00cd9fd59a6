/*
 * Declares the host controller handed to plug-in objects. It takes the controller interface
 * through a HostObject and the page-table interface directly, and routes AddRef and Release of
 * both to the one HostObject count. Getters write fixed or configurable values, then log the call.
 * PostPacket forwards packets to packetSink before logging, and queries for other services go to
 * attached objects. A test may set sampleRate, stemFormat, isAudioSuite and packetSink before the
 * effect asks for them.
 */
#pragma once

#include <functional>

#include "AAX_IACFController.h"
#include "HostAutomationDelegate.h"
#include "HostCallLog.h"
#include "HostComponentFactory.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** The host controller handed to an effect or GUI object. It offers the chosen
    versions 1 to 7 (6 and 7, the page-table copies, are a table of their own),
    records every call, and passes queries for other services on to the objects
    attached to it, as a host's controller does. */
class HostController final : public HostObject<AAX_IACFController_V5>,
                             public AAX_IACFPageTableController_V2,
                             public HostCallLog
{
public:
    // The seven interface ids in version order; the constructor's version numbers pick from this
    // list.
    static std::vector<acfIID> allVersions();

    HostController (HostRefLedger& ledger, const std::vector<int>& versions);

    /** The controller as the host hands it to a plug-in object. */
    IACFUnknown* unknown() noexcept { return static_cast<AAX_IACFController*> (this); }

    /** Queries for identifiers of service are answered by it (the automation
        delegate, the transport, the component factory). */
    void attach (IACFUnknown& service, std::vector<acfIID> ids);

    ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override;
    // Both bases declare AddRef and Release; these overrides send both to HostObject, so the
    // page-table base shares the one reference count.
    acfUInt32 AddRef() override { return HostObject::AddRef(); }
    acfUInt32 Release() override { return HostObject::Release(); }

    AAX_Result GetEffectID (AAX_IString*) const override { return record ("GetEffectID"); }
    // Reports the public sampleRate field, so a test sets it before the effect asks; out must
    // point to valid storage.
    AAX_Result GetSampleRate (AAX_CSampleRate* out) const override
    {
        *out = sampleRate;
        return record ("GetSampleRate");
    }
    AAX_Result GetInputStemFormat (AAX_EStemFormat* out) const override
    {
        *out = stemFormat;
        return record ("GetInputStemFormat");
    }
    AAX_Result GetOutputStemFormat (AAX_EStemFormat* out) const override
    {
        *out = stemFormat;
        return record ("GetOutputStemFormat");
    }
    // Answers a fixed 64 samples whatever SetSignalLatency was given, because the value set is
    // only logged.
    AAX_Result GetSignalLatency (int32_t* out) const override
    {
        *out = 64;
        return record ("GetSignalLatency");
    }
    AAX_Result GetCycleCount (AAX_EProperty which, AAX_CPropertyValue* out) const override
    {
        *out = 9;
        return record ("GetCycleCount", which);
    }
    AAX_Result GetTODLocation (AAX_CTimeOfDay* out) const override
    {
        *out = 9;
        return record ("GetTODLocation");
    }
    AAX_Result SetSignalLatency (int32_t samples) override { return record ("SetSignalLatency", samples); }
    // Only the count is logged; the property and value arrays are ignored.
    AAX_Result SetCycleCount (AAX_EProperty*, AAX_CPropertyValue*, int32_t num) override { return record ("SetCycleCount", num); }
    // packetSink runs on the posting thread before the call is logged; with no sink set, the
    // packet is dropped and only its field and size are logged.
    AAX_Result PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size) override
    {
        if (packetSink)
            packetSink (field, data, size);
        return record ("PostPacket", field, size);
    }
    // The meter getters answer fixed values: 0.5 for the current and peak values, clipped as true,
    // and a count of two meters.
    AAX_Result GetCurrentMeterValue (AAX_CTypeID id, float* out) const override
    {
        *out = 0.5f;
        return record ("GetCurrentMeterValue", id);
    }
    AAX_Result GetMeterPeakValue (AAX_CTypeID id, float* out) const override
    {
        *out = 0.5f;
        return record ("GetMeterPeakValue", id);
    }
    AAX_Result ClearMeterPeakValue (AAX_CTypeID id) const override { return record ("ClearMeterPeakValue", id); }
    AAX_Result GetMeterClipped (AAX_CTypeID id, AAX_CBoolean* out) const override
    {
        *out = 1;
        return record ("GetMeterClipped", id);
    }
    AAX_Result ClearMeterClipped (AAX_CTypeID id) const override { return record ("ClearMeterClipped", id); }
    AAX_Result GetMeterCount (uint32_t* out) const override
    {
        *out = 2;
        return record ("GetMeterCount");
    }
    // Always reports port 1 and leaves the packet untouched.
    AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* port, AAX_CMidiPacket*) override
    {
        *port = 1;
        return record ("GetNextMIDIPacket");
    }
    AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result GetHybridSignalLatency (int32_t* out) const override
    {
        *out = 9;
        return record ("GetHybridSignalLatency");
    }
    AAX_Result GetCurrentAutomationTimestamp (AAX_CTransportCounter* out) const override
    {
        *out = 9;
        return record ("GetCurrentAutomationTimestamp");
    }
    AAX_Result GetHostName (AAX_IString*) const override { return record ("GetHostName"); }
    AAX_Result GetPlugInTargetPlatform (AAX_CTargetPlatform* out) const override
    {
        *out = 1;
        return record ("GetPlugInTargetPlatform");
    }
    // Reports the public isAudioSuite field.
    AAX_Result GetIsAudioSuite (AAX_CBoolean* out) const override
    {
        *out = isAudioSuite;
        return record ("GetIsAudioSuite");
    }
    AAX_Result GetHostVersion (uint32_t* out) const override
    {
        *out = 9;
        return record ("GetHostVersion");
    }
    AAX_Result GetHostCapabilities (uint32_t* out) const override
    {
        *out = 9;
        return record ("GetHostCapabilities");
    }
    AAX_Result GetWorkerThreadCount (uint32_t* out) const override
    {
        *out = 9;
        return record ("GetWorkerThreadCount");
    }

    AAX_Result CopyTableForEffect (AAX_CPropertyValue manufacturer, AAX_CPropertyValue product, AAX_CPropertyValue plugIn,
                                   uint32_t type, int32_t pageSize, IACFUnknown* table) const override;
    AAX_Result CopyTableOfLayout (const char* effectID, const char* layout, uint32_t type, int32_t pageSize, IACFUnknown* table) const override;
    AAX_Result CopyTableForEffectFromFile (const char* path, int32_t encoding, AAX_CPropertyValue manufacturer, AAX_CPropertyValue product,
                                           AAX_CPropertyValue plugIn, uint32_t type, int32_t pageSize, IACFUnknown* table) const override;
    AAX_Result CopyTableOfLayoutFromFile (const char* path, int32_t encoding, const char* layout, uint32_t type, int32_t pageSize,
                                          IACFUnknown* table) const override;

    /** What the controller tells the effect about its track. */
    AAX_CSampleRate sampleRate = 48000.0f;
    // One format answers both the input and the output stem format queries.
    AAX_EStemFormat stemFormat = AAX_eStemFormat_Stereo;
    // Defaults to 1, so GetIsAudioSuite reports true unless a test clears it.
    AAX_CBoolean isAudioSuite = 1;

    /** Where posted packets go, as a host delivers them to the algorithm's
        data-in ports; called on the thread that posts. */
    std::function<void (AAX_CFieldIndex, const void*, uint32_t)> packetSink;

    /** The data of the last notification, as bytes. */
    std::string lastNotificationData() const;

protected:
    // Forwards a query to the first attached service that lists iid, and refuses it otherwise.
    ACFRESULT queryOther (const acfIID& iid, void** ppOut) override;

private:
    // Attached services with the ids each one answers, in attach order. The controller holds raw
    // pointers without references, so each service must outlive the queries made through the
    // controller.
    std::vector<std::pair<IACFUnknown*, std::vector<acfIID>>> services;
    // Overwritten by each SendNotification, so only the latest data is kept.
    std::string notificationData;
};

} // namespace aaxhost
