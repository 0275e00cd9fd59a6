/*
 * Builds the host services wrapper against hosts offering different sets of diagnostics interface
 * versions and checks each operation's result. One table row per offered set shows which version
 * each operation depends on, and each case checks that the wrapper makes three creation requests
 * and returns every reference. A second test covers a factory query refused, a query that succeeds
 * with null, and no host at all.
 */
#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_VHostServices.h"
#include "HostServices.h"

namespace
{
// One offered set of versions with the expected result of assert, trace and stack trace.
struct VersionCase
{
    std::initializer_list<int> offered;
    AAX_Result assertResult, traceResult, stackTraceResult;
};
} // namespace

TEST (HostServicesWrapper, EachOperationNeedsItsVersion)
{
    // Read across rows: assert fails once version 3 is gone, stack trace once version 2 is gone,
    // and trace only with no versions at all.
    const VersionCase cases[] = {
        {{1, 2, 3}, 0, 0, 0},
        {{1, 2}, AAX_ERROR_NULL_OBJECT, 0, 0},
        {{1}, AAX_ERROR_NULL_OBJECT, 0, AAX_ERROR_UNIMPLEMENTED},
        {{}, AAX_ERROR_NULL_OBJECT, AAX_ERROR_NULL_OBJECT, AAX_ERROR_UNIMPLEMENTED},
    };

    for (const auto& c : cases)
    {
        aaxhost::HostRefLedger ledger;
        aaxhost::HostUnknown host (ledger);
        aaxhost::HostServices services (ledger, c.offered);
        services.installIn (host);

        {
            // Scoped so the wrapper releases its host references before the ledger is checked.
            const AAX_VHostServices wrapper (&host);
            EXPECT_EQ (wrapper.HandleAssertFailure ("f.cpp", 7, "x", 1), c.assertResult);
            EXPECT_EQ (wrapper.Trace (0x04000000, "t"), c.traceResult);
            EXPECT_EQ (wrapper.StackTrace (0x04000000, 0, "s"), c.stackTraceResult);
        }

        // One creation request per version, whatever the host offers.
        EXPECT_EQ (host.factory().requests().size(), 3u);
        EXPECT_EQ (ledger.faults(), "");
    }
}

TEST (HostServicesWrapper, FaultyFactoryAnswers)
{
    aaxhost::HostRefLedger ledger;
    aaxhost::HostUnknown host (ledger);
    aaxhost::HostServices services (ledger, {1, 2, 3});
    services.installIn (host);

    // A refused factory query still yields a wrapper, whose trace then reports a null object.
    host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::refused);
    {
        const AAX_VHostServices wrapper (&host);
        EXPECT_EQ (wrapper.Trace (0, "t"), AAX_ERROR_NULL_OBJECT);
    }

    host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::successWithNull);
    try
    {
        // A query that succeeds with null makes the constructor throw the result instead.
        const AAX_VHostServices wrapper (&host);
        FAIL() << "no throw";
    }
    catch (ACFRESULT result)
    {
        EXPECT_EQ (result, static_cast<ACFRESULT> (0x80000005u));
    }

    const AAX_VHostServices withoutHost (nullptr);
    EXPECT_EQ (withoutHost.Trace (0, "t"), AAX_ERROR_NULL_OBJECT);
    // None of these traces reached the host.
    EXPECT_TRUE (services.traces().empty());
    EXPECT_EQ (ledger.faults(), "");
}
