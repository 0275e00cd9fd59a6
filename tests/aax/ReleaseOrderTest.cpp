// Wrappers give their host interfaces back newest version first, after what they
// own. Each version here is a host object of its own, so the order shows.

#include <gtest/gtest.h>

#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"
#include "HostComponentDescriptor.h"
#include "HostPropertyMap.h"
#include "HostUnknown.h"

namespace
{
using namespace aaxhost;

// The three versions are separate host objects, so each logs its own last release. Through attach,
// v1's QueryInterface answers the V2 and V3 interface IDs with v2 and v3. The factory only ever
// hands out v1.
TEST (ReleaseOrder, PropertyMapGivesBackNewestVersionFirst)
{
    HostRefLedger ledger;
    HostReleaseLog log;
    HostUnknown host (ledger);
    HostPropertyMap v1 (ledger, &log, "map v1", {1}), v2 (ledger, &log, "map v2", {2}), v3 (ledger, &log, "map v3", {3});
    v1.attach (v2, {IID_IAAXPropertyMapV2});
    v1.attach (v3, {IID_IAAXPropertyMapV3});
    host.factory().install (AAXCompID_PropertyMap, [&] (const acfIID& iid, void** ppOut)
                            { return v1.QueryInterface (iid, ppOut); });

    {
        // The inner scope ends the wrapper, so every reference it took must be back before the log
        // is read. Getting &v3 from GetIUnknown shows the wrapper keeps the newest version it
        // reached.
        auto map = AAX_VPropertyMap::Create (&host);
        EXPECT_EQ (map->GetIUnknown(), static_cast<IACFUnknown*> (&v3));
    }

    // An empty faults string means every reference taken was given back exactly once.
    EXPECT_EQ (log.order(), (std::vector<std::string>{"map v3", "map v2", "map v1"}));
    EXPECT_EQ (ledger.faults(), "");
}

TEST (ReleaseOrder, ComponentDescriptorDeletesItsMapsThenGivesBackItsVersions)
{
    HostRefLedger ledger;
    HostReleaseLog log;
    HostUnknown host (ledger);
    HostComponentDescriptor v1 (ledger, &log, "component v1", {1}), v2 (ledger, &log, "component v2", {2}), v3 (ledger, &log, "component v3", {3});
    HostPropertyMap map (ledger, &log, "map", {1, 2, 3});
    v1.attach (v2, {IID_IAAXComponentDescriptorV2});
    v1.attach (v3, {IID_IAAXComponentDescriptorV3});
    host.factory().install (AAXCompID_ComponentDescriptor, [&] (const acfIID& iid, void** ppOut)
                            { return v1.QueryInterface (iid, ppOut); });
    host.factory().install (AAXCompID_PropertyMap, [&] (const acfIID& iid, void** ppOut)
                            { return map.QueryInterface (iid, ppOut); });

    {
        // The descriptor owns the maps that NewPropertyMap makes. A positive host reference count
        // shows the host stays held while the descriptor lives.
        AAX_VComponentDescriptor descriptor (&host);
        ASSERT_NE (descriptor.NewPropertyMap(), nullptr);
        EXPECT_GT (host.references(), 0);
    }

    // "map" comes first because the descriptor deletes its maps before it gives back its own
    // versions, which go newest first.
    EXPECT_EQ (log.order(), (std::vector<std::string>{"map", "component v3", "component v2", "component v1"}));
    EXPECT_EQ (ledger.faults(), "");
}

} // namespace
