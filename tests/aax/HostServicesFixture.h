#pragma once

#include <gtest/gtest.h>

#include "AAX_CHostServices.h"
#include "AAX_VHostServices.h"
#include "HostServices.h"

/** A host whose diagnostics service offers the versions given, installed as the
    library's process-wide host services for the duration of one test. Every
    reference the library took must be back when the test ends. */
class HostServicesFixture : public ::testing::Test
{
protected:
    explicit HostServicesFixture (std::initializer_list<int> versions = {1, 2, 3})
        : services (ledger, versions)
    {
        services.installIn (host);
    }

    void SetUp() override { gAAXHostServices = new AAX_VHostServices (&host); }

    void TearDown() override
    {
        delete gAAXHostServices;
        gAAXHostServices = nullptr;
        EXPECT_EQ (ledger.faults(), "");
    }

    aaxhost::HostRefLedger ledger;
    aaxhost::HostUnknown host{ledger};
    aaxhost::HostServices services;
};
