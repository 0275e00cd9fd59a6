// Property maps and the component descriptor's registration rules, against a
// registering host that makes the maps and descriptors with chosen versions.

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "HostRegistration.h"
#include "HostServicesFixture.h"

namespace
{
using aaxhost::HostRegistration;

// Builds options for a registering host that offers the given property-map versions.
// describesItself is the flag the stem-format cases call linked.
HostRegistration::Options withMaps (std::vector<int> versions, bool describesItself = true)
{
    HostRegistration::Options options;
    options.propertyMapVersions = std::move (versions);
    options.describesItself = describesItself;
    return options;
}

TEST (PropertyMapWrapper, StemFormatsAHostMayNotKnowNeedADescriptionHost)
{
    struct Case
    {
        uint32_t value;
        bool linked;
        bool reachesHost;
    };

    // For input and output alike, the formats marked with comments always reach the host.
    // 0x000D0000 and 0xFFFE0000 reach it only when the host describes itself. Otherwise
    // AddProperty returns AAX_ERROR_PROPERTY_UNDEFINED and the host map stays without the id.
    const Case cases[]{
        {0x00000001, false, true},  // mono
        {0x000C0000, false, true},  // the last format every host knows
        {0x000D0000, false, false}, // the first newer one
        {0xFFFF0000, false, true},  // none
        {0xFF9C0000, false, true},  // any
        {0xFFFE0000, false, false},
        {0x000D0000, true, true},
        {0xFFFE0000, true, true},
    };

    for (const auto& c : cases)
        for (const auto id : {AAX_eProperty_InputStemFormat, AAX_eProperty_OutputStemFormat})
        {
            SCOPED_TRACE (testing::Message() << std::hex << c.value << (c.linked ? " linked " : " ") << std::dec << id);
            // Each case gets a fresh ledger and host, so the references of each case are checked
            // separately.
            aaxhost::HostRefLedger ledger;
            HostRegistration host (ledger, withMaps ({1, 2, 3}, c.linked));

            {
                // The inner scope destroys the map before the ledger is checked, so any reference
                // the map took must already be given back.
                auto map = AAX_VPropertyMap::Create (host.unknown());
                ASSERT_NE (map, nullptr);
                const auto value = static_cast<AAX_CPropertyValue> (c.value);

                EXPECT_EQ (map->AddProperty (id, value), c.reachesHost ? AAX_SUCCESS : AAX_ERROR_PROPERTY_UNDEFINED);
                // propertyMaps.at(0) is the host map made for this wrapper.
                EXPECT_EQ (host.propertyMaps.at (0).values.count (id), c.reachesHost ? 1u : 0u);
            }

            // The ledger is expected to report no faults once the map is gone.
            EXPECT_EQ (ledger.faults(), "");
        }
}

TEST (PropertyMapWrapper, BothStemFormatsAtOnceReportTheFirstFailure)
{
    struct Case
    {
        AAX_Result inputAnswer, outputAnswer, expected;
    };

    // The combined stem format is expected to return the first non-zero answer. With both refused,
    // the input code −7 wins over −8.
    const Case cases[]{{0, 0, 0}, {-7, 0, -7}, {0, -8, -8}, {-7, -8, -7}};

    for (const auto& c : cases)
    {
        aaxhost::HostRefLedger ledger;
        HostRegistration host (ledger, withMaps ({1, 2, 3}));
        auto map = AAX_VPropertyMap::Create (host.unknown());
        auto& hostMap = host.propertyMaps.at (0);
        // The host map answers these codes for the two ids, and 0 means the id is accepted.
        hostMap.refusals = {{AAX_eProperty_InputStemFormat, c.inputAnswer}, {AAX_eProperty_OutputStemFormat, c.outputAnswer}};

        EXPECT_EQ (map->AddProperty (AAX_eProperty_StemFormat, AAX_eStemFormat_Stereo), c.expected);
        // Both calls are made with the same value even after the first one has been refused.
        EXPECT_EQ (hostMap.calls(), (std::vector<std::string>{"AddProperty 51 65538", "AddProperty 52 65538"}));
    }
}

TEST (PropertyMapWrapper, PointerPropertiesWithoutVersionThreeStayInTheWrapper)
{
    aaxhost::HostRefLedger ledger;
    // With only map versions 1 and 2 on offer, the wrapper keeps pointer properties itself. A
    // second add for the same id replaces the first, ids 43 and 35 are reported unimplemented, and
    // nothing reaches the host.
    HostRegistration host (ledger, withMaps ({1, 2}));
    auto map = AAX_VPropertyMap::Create (host.unknown());
    int first = 0, second = 0;

    EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, &first), AAX_SUCCESS);
    EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, &second), AAX_SUCCESS);
    EXPECT_EQ (map->AddPointerProperty (AAX_eProperty_TIDLLFileName, "dsp.dll"), AAX_SUCCESS);
    EXPECT_EQ (map->AddPointerProperty (static_cast<AAX_EProperty> (43), &first), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (map->AddPointerProperty (static_cast<AAX_EProperty> (35), &first), AAX_ERROR_UNIMPLEMENTED);

    AAX_CPointerPropertyValue found = nullptr;
    EXPECT_TRUE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, &found));
    EXPECT_EQ (found, &second);
    EXPECT_FALSE (map->GetPointerProperty (static_cast<AAX_EProperty> (43), &found));
    // A null output pointer makes the lookup fail.
    EXPECT_FALSE (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, nullptr));
    EXPECT_TRUE (host.propertyMaps.at (0).calls().empty());

    // A host offering version 3 receives the pointer property directly.
    HostRegistration newer (ledger, withMaps ({1, 2, 3}));
    auto newerMap = AAX_VPropertyMap::Create (newer.unknown());
    EXPECT_EQ (newerMap->AddPointerProperty (static_cast<AAX_EProperty> (43), &first), AAX_SUCCESS);
    EXPECT_EQ (newer.propertyMaps.at (0).lastCall(), "AddPointerProperty 43");
}

TEST (PropertyMapWrapper, CreationFollowsWhatTheHostAnswers)
{
    aaxhost::HostRefLedger ledger;
    HostRegistration host (ledger, withMaps ({1, 2, 3}));

    // Create returns null for a null host and when the factory query is refused.
    EXPECT_EQ (AAX_VPropertyMap::Create (nullptr), nullptr);

    host.host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::refused);
    EXPECT_EQ (AAX_VPropertyMap::Create (host.unknown()), nullptr);

    host.host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::successWithNull);
    // A success answer with no object still yields a wrapper, but it has no IUnknown. Its add and
    // remove calls return AAX_ERROR_NULL_OBJECT, while the ID-array add reports unimplemented.
    auto empty = AAX_VPropertyMap::Create (host.unknown());
    ASSERT_NE (empty, nullptr);
    EXPECT_EQ (empty->GetIUnknown(), nullptr);
    EXPECT_EQ (empty->AddProperty (AAX_eProperty_ProductID, 1), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (empty->RemoveProperty (AAX_eProperty_ProductID), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (empty->AddPropertyWithIDArray (AAX_eProperty_ProductID, nullptr, 0), AAX_ERROR_UNIMPLEMENTED);
}

TEST (ComponentDescriptorWrapper, CopiesPropertiesFromTenTo401)
{
    aaxhost::HostRefLedger ledger;
    HostRegistration host (ledger, withMaps ({1, 2}));

    {
        AAX_VComponentDescriptor descriptor (host.unknown());
        auto* source = descriptor.NewPropertyMap();
        int proc = 0;

        // Values are written straight into the host map behind source, the first one made, with
        // each id holding twice its number.
        for (const int id : {9, 10, 400, 401, 402})
            host.propertyMaps.at (0).values[id] = id * 2;

        source->AddPointerProperty (AAX_eProperty_NativeProcessProc, &proc);

        // The copy goes into the second host map and takes ids 10 through 401 inclusive, leaving
        // out 9 and 402. The pointer property kept in the wrapper is carried over as well.
        auto* copy = descriptor.DuplicatePropertyMap (source);
        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (host.propertyMaps.at (1).values, (std::map<int32_t, AAX_CPropertyValue>{{10, 20}, {400, 800}, {401, 802}}));

        AAX_CPointerPropertyValue found = nullptr;
        EXPECT_TRUE (copy->GetPointerProperty (AAX_eProperty_NativeProcessProc, &found));
        EXPECT_EQ (found, &proc);
        // A null source gives a null copy.
        EXPECT_EQ (descriptor.DuplicatePropertyMap (nullptr), nullptr);
    }

    EXPECT_EQ (ledger.faults(), "");
}

// The host offers only component-descriptor and property-map versions 1 and 2, so AddProcessProc
// has to build the native and TI registrations from the properties on its own.
class ManualProcessProcs : public HostServicesFixture
{
protected:
    static HostRegistration::Options olderHost()
    {
        HostRegistration::Options options;
        options.componentDescriptorVersions = {1, 2};
        options.propertyMapVersions = {1, 2};
        return options;
    }

    // The registration is destroyed before the base fixture's teardown runs, so its host objects
    // are released first.
    void TearDown() override
    {
        registration.reset();
        HostServicesFixture::TearDown();
    }

    // Built on the ledger that HostServicesFixture provides.
    std::unique_ptr<HostRegistration> registration = std::make_unique<HostRegistration> (ledger, olderHost());
};

TEST_F (ManualProcessProcs, IdsNeedRoomForTheTerminatingZero)
{
    // The single native registration yields id 1, and the id array must also hold a terminating 0.
    // Capacity 1 is therefore refused with AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW, while capacity 2
    // gets {1, 0}. The host call is made in both cases.
    for (const int32_t capacity : {1, 2})
    {
        AAX_VComponentDescriptor descriptor (registration->unknown());
        auto* properties = descriptor.NewPropertyMap();
        int proc = 0;
        properties->AddProperty (AAX_eProperty_PlugInID_Native, 'jcaa');
        properties->AddPointerProperty (AAX_eProperty_NativeProcessProc, &proc);
        // Any entry still holding 7 afterwards was not written.
        AAX_CSelector ids[3]{7, 7, 7};

        const auto result = descriptor.AddProcessProc (properties, ids, capacity);

        EXPECT_EQ (registration->componentDescriptors.back().lastCall(), "AddProcessProc_Native 1 1 0 0");

        if (capacity == 1)
        {
            EXPECT_EQ (result, AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW);
            EXPECT_EQ (ids[0], 7u);
        }
        else
        {
            EXPECT_EQ (result, AAX_SUCCESS);
            EXPECT_EQ (ids[0], 1u);
            EXPECT_EQ (ids[1], 0u);
        }
    }
}

TEST_F (ManualProcessProcs, NativeAndTIRegistrationsFromTheProperties)
{
    AAX_VComponentDescriptor descriptor (registration->unknown());
    auto* properties = descriptor.NewPropertyMap();
    // Only the AudioSuite and TI ids are set, and neither procedure pointer is given.
    properties->AddProperty (AAX_eProperty_PlugInID_AudioSuite, 'jyaa');
    properties->AddProperty (AAX_eProperty_PlugInID_TI, 'jtaa');
    properties->AddProperty (AAX_eProperty_AudioBufferLength, 5);
    properties->AddPointerProperty (AAX_eProperty_TIDLLFileName, "dsp.dll");
    properties->AddPointerProperty (AAX_eProperty_TIInstanceInitProc, "init");
    AAX_CSelector ids[3]{};

    EXPECT_EQ (descriptor.AddProcessProc (properties, ids, 3), AAX_SUCCESS);

    // Missing procedures are reported and passed on as null.
    const auto& hostDescriptor = registration->componentDescriptors.back();
    EXPECT_EQ (hostDescriptor.calls(), (std::vector<std::string>{"AddProcessProc_Native 0 1 0 0", "AddProcessProc_TI dsp.dll (null) 1 init (null)"}));
    const auto lines = services.traces();
    ASSERT_EQ (lines.size(), 2u);
    EXPECT_EQ (lines[0].text, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc");
    EXPECT_EQ (lines[1].text, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc");
    EXPECT_EQ (lines[1].priority, AAX_eTracePriorityHost_High);

    // The native registration got a copy without the buffer length; the TI one the original.
    ASSERT_EQ (hostDescriptor.registeredProperties.size(), 2u);
    EXPECT_NE (hostDescriptor.registeredProperties[0], properties->GetIUnknown());
    EXPECT_EQ (hostDescriptor.registeredProperties[1], properties->GetIUnknown());
    // propertyMaps.at(1) is the copy made for the native call. It lacks the buffer length but
    // keeps the TI id.
    EXPECT_EQ (registration->propertyMaps.at (1).values.count (AAX_eProperty_AudioBufferLength), 0u);
    EXPECT_EQ (registration->propertyMaps.at (1).values.at (AAX_eProperty_PlugInID_TI), 'jtaa');
    // The ids come out as 1 and 2, followed by the terminating 0.
    EXPECT_EQ (ids[0], 1u);
    EXPECT_EQ (ids[1], 2u);
    EXPECT_EQ (ids[2], 0u);
}

TEST_F (ManualProcessProcs, ANewerHostRegistersFromThePropertiesItself)
{
    // A host with default options takes the map in a single AddProcessProc call, so even a null
    // map is passed on.
    HostRegistration newer (ledger, {});
    AAX_VComponentDescriptor descriptor (newer.unknown());
    auto* properties = descriptor.NewPropertyMap();
    AAX_CSelector ids[2]{};

    EXPECT_EQ (descriptor.AddProcessProc (properties, ids, 2), AAX_SUCCESS);
    EXPECT_EQ (newer.componentDescriptors.back().lastCall(), "AddProcessProc 1 2");
    EXPECT_EQ (descriptor.AddProcessProc (nullptr, ids, 2), AAX_SUCCESS); // passed on as null

    AAX_VComponentDescriptor older (registration->unknown());
    // The older host instead refuses a null map with AAX_ERROR_NULL_OBJECT.
    EXPECT_EQ (older.AddProcessProc (nullptr, ids, 2), AAX_ERROR_NULL_OBJECT);
}

// A host that answers the component-factory query with success but no factory
// makes each factory-made wrapper throw, and nothing it took stays taken.
TEST (RegistrationWrappers, ANullFactoryThrowsAndLeaksNothing)
{
    aaxhost::HostRefLedger ledger;
    HostRegistration host (ledger, {});
    host.host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::successWithNull);

    // Each of the three constructors is expected to throw an ACFRESULT.
    EXPECT_THROW (AAX_VCollection collection (host.unknown()), ACFRESULT);
    EXPECT_THROW (AAX_VEffectDescriptor descriptor (host.unknown()), ACFRESULT);
    EXPECT_THROW (AAX_VComponentDescriptor descriptor (host.unknown()), ACFRESULT);

    // The throw is caught a second time to compare the thrown code itself.
    try
    {
        AAX_VCollection collection (host.unknown());
    }
    catch (ACFRESULT thrown)
    {
        EXPECT_EQ (thrown, static_cast<ACFRESULT> (0x80000005u));
    }

    // An empty fault string shows that the throwing constructors gave back everything they had
    // taken.
    EXPECT_EQ (ledger.faults(), "");
}

} // namespace
