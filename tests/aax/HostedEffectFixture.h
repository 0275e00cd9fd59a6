/*
 * Sets up one TestEffect, with three float parameters, hosted by a controller offering versions 1
 * to 7 that has an automation delegate attached. Tests derive from the fixture and call EffectInit
 * or Initialize on the effect themselves. TestEffect's accessors open its protected parameter
 * manager, packet dispatcher and counters to those tests. When each test ends, the fixture
 * releases the effect and checks the shared reference ledger for faults.
 */
#pragma once

#include <gtest/gtest.h>

#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_IACFAutomationDelegate.h"
#include "HostController.h"

/** An effect of three float parameters (the master bypass, "gain", "drive"),
    the bypass linked to packet field 3 as the framework's adaptor links it. */
class TestEffect final : public AAX_CEffectParameters
{
public:
    /* Every parameter gets a linear taper and a three-decimal number display; the object is made
       with new and handed straight to AddParameter as a raw pointer. */
    static AAX_CParameter<float>* makeParameter (AAX_CParamID id, const char* name, float defaultValue = 0.5f)
    {
        return new AAX_CParameter<float> (id, AAX_CString (name), defaultValue, AAX_CLinearTaperDelegate<float, 0>(),
                                          AAX_CNumberDisplayDelegate<float, 3>(), true);
    }

    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter (makeParameter (cDefaultMasterBypassID, "Master Bypass", 0.0f));
        mParameterManager.AddParameter (makeParameter ("gain", "Output Gain"));
        mParameterManager.AddParameter (makeParameter ("drive", "Drive"));
        /* Only the bypass is registered as a packet, on field 3; the PacketDispatcher tests expect
           "PostPacket 3 …" from this registration. */
        mPacketDispatcher.RegisterPacket (cDefaultMasterBypassID, 3);
        /* The three parameters are added whatever this returns, so a test can set effectInitResult
           to make initialization report a failure without changing what was registered. */
        return effectInitResult;
    }

    AAX_Result effectInitResult = AAX_SUCCESS;

    AAX_CParameterRegistry& registry() noexcept { return mParameterManager; }
    AAX_CPacketDispatcher& dispatcher() noexcept { return mPacketDispatcher; }
    int32_t chunkedParameters() const noexcept { return mNumChunkedParameters; }
    std::atomic<uint32_t>& changes() noexcept { return mNumPlugInChanges; }
    const std::set<std::string>& leftOut() const noexcept { return mFilteredParameters; }
};

/** A host controller offering every version, with an automation delegate behind
    it, and one TestEffect the host holds one reference on. */
class HostedEffectFixture : public ::testing::Test
{
protected:
    HostedEffectFixture()
    {
        controller.answer = AAX_SUCCESS;
        automation.answer = AAX_SUCCESS;
        controller.attach (automation, {IID_IAAXAutomationDelegateV1});
        void* out = nullptr;
        /* The out pointer is discarded: the query is made for the reference it takes on the
           effect, which the single Release in the destructor balances. */
        effect->QueryInterface (IID_IAAXEffectParametersV1, &out);
    }

    ~HostedEffectFixture() override
    {
        if (effect != nullptr)
            effect->Release();

        /* The ledger is read after the release, so the effect's final Release is part of what is
           checked. */
        EXPECT_EQ (ledger.faults(), "");
    }

    std::vector<std::string> callsStartingWith (const aaxhost::HostCallLog& log, const std::string& prefix) const
    {
        std::vector<std::string> matching;

        /* rfind with a start position of 0 can only match at the front, which makes this a prefix
           test; matches keep the log's order. */
        for (const auto& call : log.calls())
            if (call.rfind (prefix, 0) == 0)
                matching.push_back (call);

        return matching;
    }

    /* Declared first so it is constructed before the controller and automation delegate that take
       it by reference, and destroyed after them. */
    aaxhost::HostRefLedger ledger;
    aaxhost::HostController controller{ledger, {1, 2, 3, 4, 5, 6, 7}};
    aaxhost::HostAutomationDelegate automation{ledger, true};
    TestEffect* effect = new TestEffect();
};
