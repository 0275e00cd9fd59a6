// The controller and automation-delegate wrappers against host controllers that
// offer different sets of versions.

#include "VersionMatrix.h"

#include <memory>

#include "AAX_Errors.h"
#include "AAX_IPageTable.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "HostController.h"
#include "HostPageTable.h"

namespace
{
using aaxhost::HostController;

const std::vector<VersionRow<AAX_VController>>& controllerOperations()
{
    static AAX_CSampleRate rate;
    static AAX_EStemFormat format;
    static int32_t samples;
    static AAX_CPropertyValue cycles;
    static AAX_CTimeOfDay tod;
    static float value;
    static AAX_CBoolean flag;
    static uint32_t count;
    static AAX_CFieldIndex port;
    static AAX_CMidiPacket packet;
    static AAX_CTransportCounter counter;
    static AAX_CTargetPlatform platform;
    // Four bytes are passed as the length, so the trailing zero of the literal is never sent.
    static const char payload[] = "abcd";

    // Each row gives the call as the host logs it, the lowest controller version it needs, the
    // result expected when that version is missing, and the call itself. Version-1 rows expect
    // AAX_ERROR_NULL_OBJECT and later versions expect AAX_ERROR_UNIMPLEMENTED. The out values
    // above are statics because the lambdas capture nothing.
    static const std::vector<VersionRow<AAX_VController>> operations{
        {"GetEffectID", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetEffectID (nullptr); }},
        {"GetSampleRate", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetSampleRate (&rate); }},
        {"GetInputStemFormat", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetInputStemFormat (&format); }},
        {"GetOutputStemFormat", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetOutputStemFormat (&format); }},
        {"GetSignalLatency", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetSignalLatency (&samples); }},
        {"GetCycleCount 11", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetCycleCount (AAX_eProperty_ManufacturerID, &cycles); }},
        {"GetTODLocation", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetTODLocation (&tod); }},
        {"SetSignalLatency 128", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.SetSignalLatency (128); }},
        {"SetCycleCount 2", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.SetCycleCount (nullptr, nullptr, 2); }},
        {"PostPacket 3 4", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.PostPacket (3, payload, 4); }},
        {"SendNotification 7 0", 2, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.SendNotification (7); }},
        {"SendNotification 7 4", 2, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.SendNotification (7, payload, 4); }},
        {"GetCurrentMeterValue 5", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetCurrentMeterValue (5, &value); }},
        {"GetMeterPeakValue 5", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetMeterPeakValue (5, &value); }},
        {"ClearMeterPeakValue 5", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.ClearMeterPeakValue (5); }},
        {"GetMeterCount", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetMeterCount (&count); }},
        {"GetMeterClipped 5", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetMeterClipped (5, &flag); }},
        {"ClearMeterClipped 5", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.ClearMeterClipped (5); }},
        {"GetNextMIDIPacket", 1, AAX_ERROR_NULL_OBJECT, [] (AAX_VController& c)
         { return c.GetNextMIDIPacket (&port, &packet); }},
        {"GetHybridSignalLatency", 2, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetHybridSignalLatency (&samples); }},
        {"GetCurrentAutomationTimestamp", 2, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetCurrentAutomationTimestamp (&counter); }},
        {"GetHostName", 2, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetHostName (nullptr); }},
        {"GetPlugInTargetPlatform", 3, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetPlugInTargetPlatform (&platform); }},
        {"GetIsAudioSuite", 3, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetIsAudioSuite (&flag); }},
        {"GetHostVersion", 4, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetHostVersion (&count); }},
        {"GetWorkerThreadCount", 5, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetWorkerThreadCount (&count); }},
        {"GetHostCapabilities", 5, AAX_ERROR_UNIMPLEMENTED, [] (AAX_VController& c)
         { return c.GetHostCapabilities (&count); }},
    };
    // Built once, so the reference returned stays valid across tests.
    return operations;
}

TEST (ControllerWrapper, EachOperationNeedsItsVersion)
{
    // For each version set, the lambda builds a fresh host controller on the shared ledger and
    // hands the wrapper and host to the check. Calls logged under one set therefore never show up
    // under another.
    expectEachOperationNeedsItsVersion (controllerOperations(), 7, VersionsReached::directly,
                                        [] (aaxhost::HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
                                            HostController host (ledger, versions);
                                            AAX_VController controller (host.unknown());
                                            check (controller, host);
                                        });
}

// A caller that reads an out value without checking the result (as the
// framework's adaptor does with the AudioSuite flag) reads zero, not garbage.
TEST (ControllerWrapper, AMissingVersionClearsTheOutValue)
{
    // The ledger is declared before the hosts, so it is destroyed after them and sees every
    // release.
    aaxhost::HostRefLedger ledger;
    // The host offers versions 1 and 2 only, so the version-3 AudioSuite call is missing.
    HostController host (ledger, {1, 2});
    AAX_VController controller (host.unknown());

    // The out value is preset to 7, so the clearing to 0 is visible.
    AAX_CBoolean isAudioSuite = 7;
    EXPECT_EQ (controller.GetIsAudioSuite (&isAudioSuite), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (isAudioSuite, 0);

    AAX_CTransportCounter timestamp = 7;
    // With a null unknown every version is missing. The version-2 call gives UNIMPLEMENTED and the
    // version-1 call gives NULL_OBJECT, and both clear their out values.
    AAX_VController none (nullptr);
    EXPECT_EQ (none.GetCurrentAutomationTimestamp (&timestamp), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (timestamp, 0);

    AAX_EStemFormat format = AAX_eStemFormat_Stereo;
    EXPECT_EQ (none.GetInputStemFormat (&format), AAX_ERROR_NULL_OBJECT);
    // The stem format is cleared to None rather than left at Stereo.
    EXPECT_EQ (format, AAX_eStemFormat_None);
}

// Pairs the host's call label with the controller version the creator needs and the creator
// itself.
struct PageTableCreator
{
    const char* hostCall;
    int version;
    std::function<AAX_IPageTable*(const AAX_VController&)> create;
};

const std::vector<PageTableCreator>& pageTableCreators()
{
    // Each label ends in 1 when the host receives a table. Without a factory it ends in 0 instead,
    // as the test with no factory shows.
    static const std::vector<PageTableCreator> creators{
        {"CopyTableForEffect 1 2 3 4 5 1", 6, [] (const AAX_VController& c)
         { return c.CreateTableCopyForEffect (1, 2, 3, 4, 5); }},
        {"CopyTableOfLayout fx layout 4 5 1", 6, [] (const AAX_VController& c)
         { return c.CreateTableCopyForLayout ("fx", "layout", 4, 5); }},
        {"CopyTableForEffectFromFile p.xml 2 1 2 3 4 5 1", 7, [] (const AAX_VController& c)
         { return c.CreateTableCopyForEffectFromFile ("p.xml", 2, 1, 2, 3, 4, 5); }},
        {"CopyTableOfLayoutFromFile p.xml 2 layout 4 5 1", 7, [] (const AAX_VController& c)
         { return c.CreateTableCopyForLayoutFromFile ("p.xml", 2, "layout", 4, 5); }},
    };
    return creators;
}

// The creators fill a table made through the host's factory and hand it over
// wrapped; a missing version or a refusal gives null, and the creator's own
// reference to the table always comes back.
TEST (ControllerWrapper, PageTableCreators)
{
    // Each creator gets its own ledger, factory and table, so the faults checked at the end belong
    // to this creator alone.
    for (const auto& creator : pageTableCreators())
    {
        SCOPED_TRACE (creator.hostCall);
        aaxhost::HostRefLedger ledger;
        aaxhost::HostComponentFactory factory (ledger);
        // The table offers versions 1 and 2 and installs itself in the factory, so a creator
        // asking the factory obtains this object.
        aaxhost::HostPageTable table (ledger, {1, 2});
        table.installIn (factory);

        {
            // With only version 1, the creators (which need 6 or 7) return null without calling
            // the host or asking the factory.
            HostController host (ledger, {1});
            host.attach (factory, {IID_IACFComponentFactory});
            AAX_VController controller (host.unknown());
            EXPECT_EQ (creator.create (controller), nullptr);
            EXPECT_TRUE (host.calls().empty());
            EXPECT_TRUE (factory.requests().empty());
        }
        {
            HostController host (ledger, {creator.version});
            host.attach (factory, {IID_IACFComponentFactory});
            AAX_VController controller (host.unknown());
            // A refusal still reaches the host under the exact label. The table's count returns to
            // 0 afterwards, so the creator released its reference.
            EXPECT_EQ (creator.create (controller), nullptr); // the host answers 4242
            EXPECT_EQ (host.lastCall(), creator.hostCall);
            EXPECT_EQ (table.references(), 0);

            // Once the host answers success, the creator returns a wrapper. The unique_ptr deletes
            // it at the end of the block, and its InsertPage goes through to the host table.
            host.answer = AAX_SUCCESS;
            std::unique_ptr<AAX_IPageTable> copy (creator.create (controller));
            ASSERT_NE (copy, nullptr);
            EXPECT_EQ (copy->InsertPage (2), table.answer);
            EXPECT_EQ (table.lastCall(), "InsertPage 2");
        }

        // The inner blocks end first, so every host and wrapper is gone before the ledger is
        // checked for faults.
        EXPECT_EQ (ledger.faults(), "");
    }
}

// Nothing is attached, so no factory is reachable. With success answered, the host call still goes
// out with 0 in its last position, and the creator still returns null.
TEST (ControllerWrapper, PageTableCreatorsWithoutAFactoryPassNoTable)
{
    aaxhost::HostRefLedger ledger;
    HostController host (ledger, {6});
    host.answer = AAX_SUCCESS;
    AAX_VController controller (host.unknown());

    EXPECT_EQ (controller.CreateTableCopyForEffect (1, 2, 3, 4, 5), nullptr);
    EXPECT_EQ (host.lastCall(), "CopyTableForEffect 1 2 3 4 5 0");
}

struct DelegateOperation
{
    const char* hostCall;
    std::function<AAX_Result (AAX_VAutomationDelegate&)> call;
};

TEST (AutomationDelegateWrapper, ParameterCallsNeedVersionOne)
{
    // Static so the captureless lambda can pass its address.
    static AAX_CBoolean touched;
    const std::vector<DelegateOperation> operations{
        {"RegisterParameter gain", [] (AAX_VAutomationDelegate& d)
         { return d.RegisterParameter ("gain"); }},
        {"UnregisterParameter gain", [] (AAX_VAutomationDelegate& d)
         { return d.UnregisterParameter ("gain"); }},
        {"PostSetValueRequest gain 0.25", [] (AAX_VAutomationDelegate& d)
         { return d.PostSetValueRequest ("gain", 0.25); }},
        {"PostCurrentValue gain 0.5", [] (AAX_VAutomationDelegate& d)
         { return d.PostCurrentValue ("gain", 0.5); }},
        {"PostTouchRequest gain", [] (AAX_VAutomationDelegate& d)
         { return d.PostTouchRequest ("gain"); }},
        {"PostReleaseRequest gain", [] (AAX_VAutomationDelegate& d)
         { return d.PostReleaseRequest ("gain"); }},
        {"GetTouchState gain", [] (AAX_VAutomationDelegate& d)
         { return d.GetTouchState ("gain", &touched); }},
    };

    for (const auto& op : operations)
    {
        SCOPED_TRACE (op.hostCall);
        aaxhost::HostRefLedger ledger;

        // Both runs share one ledger, and its faults are checked after both. A delegate that
        // doesn't offer V1 leaves the wrapper answering NULL_OBJECT with nothing logged.
        for (const bool offered : {false, true})
        {
            aaxhost::HostAutomationDelegate delegate (ledger, offered);
            HostController host (ledger, {1, 2});
            // The delegate is reachable only under the V1 id, which is the id the wrapper's
            // parameter calls query.
            host.attach (delegate, {IID_IAAXAutomationDelegateV1});
            AAX_VAutomationDelegate wrapper (host.unknown());

            EXPECT_EQ (op.call (wrapper), offered ? delegate.answer : AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ (delegate.lastCall(), offered ? op.hostCall : "");
        }

        EXPECT_EQ (ledger.faults(), "");
    }
}

// The notification carries the id with its zero byte: "gain" sends 5 bytes and 31 characters send
// 32. An empty id, a null id, or one with no zero in its first 32 bytes is refused without calling
// the host.
TEST (AutomationDelegateWrapper, ParameterNameChanged)
{
    const std::string longest (31, 'p');
    // Its 32 characters leave no zero byte in the first 32, so the id counts as unterminated even
    // though the array ends in one.
    const char unterminated[33] = "0123456789abcdef0123456789abcdef";

    struct Case
    {
        const char* id;
        AAX_Result result; // 0: the host's answer
        uint32_t size;
    };

    const Case cases[]{
        {"gain", 0, 5},
        {longest.c_str(), 0, 32},
        {"", AAX_ERROR_INVALID_PARAMETER_ID, 0},
        {unterminated, AAX_ERROR_INVALID_PARAMETER_ID, 0},
        {nullptr, AAX_ERROR_INVALID_PARAMETER_ID, 0},
    };

    aaxhost::HostRefLedger ledger;

    for (const auto& c : cases)
    {
        // SCOPED_TRACE can't take a null string, so the null case gets a label.
        SCOPED_TRACE (c.id == nullptr ? "(null)" : c.id);
        HostController host (ledger, {1, 2});
        AAX_VAutomationDelegate delegate (host.unknown());

        const auto result = delegate.ParameterNameChanged (c.id);

        if (c.result == 0)
        {
            EXPECT_EQ (result, host.answer);
            EXPECT_EQ (host.lastCall(), "SendNotification " + std::to_string (0x4158706E) + " " + std::to_string (c.size)); // 'AXpn'
            // The size includes the trailing zero, so the sent data is the id plus that zero.
            EXPECT_EQ (host.lastNotificationData(), std::string (c.id, c.size));
        }
        else
        {
            EXPECT_EQ (result, c.result);
            // Refusals happen before any host call.
            EXPECT_TRUE (host.calls().empty());
        }
    }

    HostController older (ledger, {1});
    AAX_VAutomationDelegate withoutVersion2 (older.unknown());
    // Without version 2 even the empty id gives UNIMPLEMENTED, so the version check comes before
    // the id check.
    EXPECT_EQ (withoutVersion2.ParameterNameChanged ("gain"), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (withoutVersion2.ParameterNameChanged (""), AAX_ERROR_UNIMPLEMENTED);
}

} // namespace
