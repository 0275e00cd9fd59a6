#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "HostCallLog.h"
#include "HostRefLedger.h"

/** One operation of a wrapper: the call the host receives when its version is
    there, the version that provides it, and the fixed answer without it. */
template <typename Wrapper>
struct VersionRow
{
    const char* hostCall;
    int version;
    AAX_Result withoutIt;
    std::function<AAX_Result (Wrapper&)> call;
};

/** How the wrapper reaches a version: straight from the host object, or (for the
    objects made through the host's factory) only through version 1. */
enum class VersionsReached
{
    directly,
    throughVersionOne
};

/** run (ledger, versions, check) builds a host object offering versions, a wrapper
    on it, and calls check (wrapper, the host object's call log).

    Every operation gives its fixed answer without touching the host when every
    version but its own is offered, and reaches its host method when its version
    is offered. Every reference taken is given back. */
template <typename Wrapper, typename Run>
void expectEachOperationNeedsItsVersion (const std::vector<VersionRow<Wrapper>>& rows, int versionCount, VersionsReached reached, Run&& run)
{
    using Check = std::function<void (Wrapper&, const aaxhost::HostCallLog&)>;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.hostCall);
        aaxhost::HostRefLedger ledger;
        std::vector<int> without, with;

        for (int v = 1; v <= versionCount; ++v)
            if (v != row.version)
                without.push_back (v);

        if (reached == VersionsReached::throughVersionOne && row.version != 1)
            with.push_back (1);

        with.push_back (row.version);

        run (ledger, without, Check ([&] (Wrapper& wrapper, const aaxhost::HostCallLog& host)
                                     {
                 EXPECT_EQ (row.call (wrapper), row.withoutIt);
                 EXPECT_TRUE (host.calls().empty()); }));
        run (ledger, with, Check ([&] (Wrapper& wrapper, const aaxhost::HostCallLog& host)
                                  {
                 EXPECT_EQ (row.call (wrapper), host.answer);
                 EXPECT_EQ (host.lastCall(), row.hostCall); }));

        EXPECT_EQ (ledger.faults(), "");
    }
}
