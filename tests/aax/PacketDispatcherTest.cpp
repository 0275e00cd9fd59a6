/*
 * Tests the packet dispatcher: packets are added or registered per parameter identifier and field,
 * marked dirty, and sent to the host controller by PostDirtyPackets. The checks read the resulting
 * "PostPacket" entries back from the controller's call log. PacketWorker supplies handlers that
 * write, fail or re-enter. The tests cover failing handlers, retry after a failed post, re-entry
 * on the owning thread, nesting of AAX_COwnerMutex, and marking and posting from two threads at
 * once.
 */
#include <atomic>
#include <thread>

#include "AAX_VController.h"
#include "HostedEffectFixture.h"

namespace
{
/** A worker whose handlers write a fixed byte, or fail, and may re-enter the
    dispatcher from inside a post. */
struct PacketWorker
{
    AAX_Result writeA (AAX_CPacket& packet)
    {
        packet.Set (static_cast<int32_t> ('A'));
        return AAX_SUCCESS;
    }

    AAX_Result writeB (AAX_CPacket& packet)
    {
        packet.Set (static_cast<int32_t> ('B'));
        return AAX_SUCCESS;
    }

    AAX_Result fail (AAX_CPacket&) { return AAX_ERROR_NULL_OBJECT; }

    // Marks its own packet dirty again from inside the post, so the dispatcher's lock is already
    // held by this thread when MarkParameterDirty runs; it then writes a double rather than an
    // int32_t.
    AAX_Result reenter (AAX_CParamID identifier, AAX_CPacket& packet)
    {
        dispatcher->MarkParameterDirty (identifier);
        packet.Set (1.0);
        return AAX_SUCCESS;
    }

    // Stays null except in the re-entry test, which sets it before adding the packet that uses
    // reenter.
    AAX_CPacketDispatcher* dispatcher = nullptr;
};

using Handler = AAX_CPacketHandler<PacketWorker>;
} // namespace

using PacketDispatcher = HostedEffectFixture;

TEST_F (PacketDispatcher, NewPacketIsPostedOnceWithTheParametersValue)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    // Calls made while initializing are cleared so that only the posts from GenerateCoefficients
    // are counted.
    controller.clearCalls();

    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    // Two generations give one post, on field 3 from EffectInit's registration: the first sends
    // the new packet and the second finds nothing dirty.
    EXPECT_EQ (callsStartingWith (controller, "PostPacket"), std::vector<std::string>{"PostPacket 3 4"});

    // A host-confirmed change of the bypass marks its packet again.
    EXPECT_EQ (effect->UpdateParameterNormalizedValue (cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
    // After the bypass update, one more generation sends it again, bringing the total to two.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_EQ (callsStartingWith (controller, "PostPacket").size(), 2u);
}

TEST_F (PacketDispatcher, SharedPacketIsPostedOnceByTheFirstLinkInIdentifierOrder)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    PacketWorker worker;
    auto& dispatcher = effect->dispatcher();
    // Both identifiers share field 5; they are added in the order b, then a.
    dispatcher.AddPacket ("b", 5, Handler (&worker, &PacketWorker::writeB));
    dispatcher.AddPacket ("a", 5, Handler (&worker, &PacketWorker::writeA));
    // This post flushes the packets left dirty by adding them, and the log is then cleared, so
    // only the next post is seen.
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    controller.clearCalls();

    dispatcher.MarkParameterDirty ("b");
    // An identifier with no packet is ignored rather than reported.
    dispatcher.MarkParameterDirty ("nobody");
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    // Only "b" was marked, yet field 5 goes out exactly once.
    EXPECT_EQ (callsStartingWith (controller, "PostPacket"), std::vector<std::string>{"PostPacket 5 4"});
}

TEST_F (PacketDispatcher, FailingHandlerLeavesThePacketCleanAndUnposted)
{
    PacketWorker worker;
    AAX_CPacketDispatcher dispatcher;
    AAX_VController wrapper (controller.unknown());
    // The second argument is null, so this dispatcher has no effect behind it.
    dispatcher.Initialize (&wrapper, nullptr);
    dispatcher.AddPacket ("x", 1, Handler (&worker, &PacketWorker::fail));

    // The handler's error is not returned: both rounds report success, and neither sends anything
    // to the controller.
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_TRUE (callsStartingWith (controller, "PostPacket").empty());

    // The value handler without an effect to ask: the same soft failure.
    dispatcher.RegisterPacket ("y", 2);
    // RegisterPacket's value handler needs an effect to read the value from; with none, the post
    // is dropped and the round still succeeds.
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_TRUE (callsStartingWith (controller, "PostPacket").empty());
}

TEST_F (PacketDispatcher, FailedPostStaysDirtyAndTheFirstFailureIsReturned)
{
    PacketWorker worker;
    AAX_CPacketDispatcher dispatcher;
    AAX_VController wrapper (controller.unknown());
    dispatcher.Initialize (&wrapper, nullptr);
    dispatcher.AddPacket ("a", 1, Handler (&worker, &PacketWorker::writeA));
    dispatcher.AddPacket ("b", 2, Handler (&worker, &PacketWorker::writeB));

    controller.answer = -77;
    // The host's failing answer comes back as the round's result.
    EXPECT_EQ (dispatcher.PostDirtyPackets(), -77);

    controller.answer = AAX_SUCCESS;
    controller.clearCalls();
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    // Both packets stayed dirty after the failed round and now go out in field order, 1 then 2.
    EXPECT_EQ (callsStartingWith (controller, "PostPacket"), (std::vector<std::string>{"PostPacket 1 4", "PostPacket 2 4"}));

    // Before a controller is known nothing can be posted: refused, kept dirty.
    AAX_CPacketDispatcher unplugged;
    unplugged.AddPacket ("a", 1, Handler (&worker, &PacketWorker::writeA));
    // Without Initialize there is no controller to post to; the second refusal shows the packet is
    // still pending after the first.
    EXPECT_EQ (unplugged.PostDirtyPackets(), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (unplugged.PostDirtyPackets(), AAX_ERROR_NULL_OBJECT);
}

TEST_F (PacketDispatcher, OwningThreadReentersWithoutWaitingAndReleasesOnce)
{
    PacketWorker worker;
    AAX_CPacketDispatcher dispatcher;
    AAX_VController wrapper (controller.unknown());
    dispatcher.Initialize (&wrapper, nullptr);
    worker.dispatcher = &dispatcher;
    dispatcher.AddPacket ("x", 1, Handler (&worker, &PacketWorker::reenter));

    // The re-entrant mark neither blocks nor adds a second post; the 8, against the 4 of the
    // int32_t handlers, follows the double that reenter writes.
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    EXPECT_EQ (callsStartingWith (controller, "PostPacket"), std::vector<std::string>{"PostPacket 1 8"});

    // Released: another thread gets in.
    std::thread other ([&dispatcher]
                       { dispatcher.MarkParameterDirty ("x"); });
    other.join();
}

TEST (OwnerMutex, NestedScopesReleaseOnlyAtTheOutermost)
{
    // Create may fail and return null, hence the assertion before locking.
    auto mutex = AAX_COwnerMutex::Create();
    ASSERT_NE (mutex, nullptr);
    std::atomic<bool> outerReleased{false};
    std::atomic<bool> otherSawRelease{false};
    std::thread other;

    {
        const AAX_COwnerMutexLock outer (mutex.get());
        {
            // Locking again on the owning thread returns at once, and leaving this inner scope
            // does not release the mutex.
            const AAX_COwnerMutexLock inner (mutex.get());
        }

        // The other thread starts while the outer lock is still held, so its own lock can succeed
        // only after the outer scope ends.
        other = std::thread ([&]
                             {
            const AAX_COwnerMutexLock lock (mutex.get());
            otherSawRelease = outerReleased.load(); });
        // Set while the outer lock is still held, so the other thread reads true only if it waited
        // for the outermost release.
        outerReleased = true;
    }

    other.join();
    EXPECT_TRUE (otherSawRelease);

    const AAX_COwnerMutexLock withoutMutex (nullptr); // runs unguarded
}

TEST_F (PacketDispatcher, MarkingAndPostingFromTwoThreadsAreExcluded)
{
    PacketWorker worker;
    AAX_CPacketDispatcher dispatcher;
    AAX_VController wrapper (controller.unknown());
    dispatcher.Initialize (&wrapper, nullptr);

    // Eight packets, p0 to p7 on fields 0 to 7, all using writeA.
    for (int field = 0; field < 8; ++field)
        dispatcher.AddPacket (("p" + std::to_string (field)).c_str(), field,
                              Handler (&worker, &PacketWorker::writeA));

    // The marker cycles through the eight identifiers, 2000 marks in all.
    std::thread marker ([&dispatcher]
                        {
        for (int i = 0; i < 2000; ++i)
            dispatcher.MarkParameterDirty (("p" + std::to_string (i % 8)).c_str()); });

    // Meanwhile, 500 posts race the marks, and every one must succeed.
    for (int i = 0; i < 500; ++i)
        EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);

    marker.join();
    // Flushes any marks left after the loop; its result is not checked.
    dispatcher.PostDirtyPackets();
    controller.clearCalls();
    EXPECT_EQ (dispatcher.PostDirtyPackets(), AAX_SUCCESS);
    // The final round finds nothing dirty: every mark was taken up by an earlier post.
    EXPECT_TRUE (callsStartingWith (controller, "PostPacket").empty());
}
