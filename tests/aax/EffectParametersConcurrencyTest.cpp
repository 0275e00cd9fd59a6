// Host threads at once on one effect: update answers on two threads while a third
// saves, compares and restores the controls chunk and reads the change count.
// Run under ThreadSanitizer, a race between them is reported.
#include <atomic>
#include <thread>

#include "ChunkRecord.h"
#include "HostedEffectFixture.h"

using EffectParametersConcurrency = HostedEffectFixture;

TEST_F (EffectParametersConcurrency, UpdateAnswersDuringChunkWorkAreRaceFreeAndEveryChangeIsCounted)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    constexpr int updatesPerThread = 2000;
    std::atomic<int> updatersRunning{2};

    // Every answer differs from the value before it, so each one is a change.
    const auto answerUpdates = [&] (AAX_CParamID id)
    {
        for (int i = 0; i < updatesPerThread; ++i)
            effect->UpdateParameterNormalizedValue (id, i % 2 == 0 ? 0.75 : 0.25, AAX_eUpdateSource_Parameter);

        --updatersRunning;
    };
    std::thread gain (answerUpdates, "gain");
    std::thread drive (answerUpdates, "drive");

    int32_t changes = -1;
    AAX_CBoolean equal = 0;

    while (updatersRunning > 0)
    {
        uint32_t size = 0;
        ASSERT_EQ (effect->GetChunkSize ('elck', &size), AAX_SUCCESS);
        ChunkRecord record (size);
        ASSERT_EQ (effect->GetChunk ('elck', record.get()), AAX_SUCCESS);
        record.get()->fChunkID = 'elck';
        EXPECT_EQ (effect->CompareActiveChunk (record.get(), &equal), AAX_SUCCESS);
        EXPECT_EQ (effect->SetChunk ('elck', record.get()), AAX_SUCCESS); // set requests to the host
        EXPECT_EQ (effect->GetNumberOfChanges (&changes), AAX_SUCCESS);
    }

    gain.join();
    drive.join();
    EXPECT_EQ (effect->GetNumberOfChanges (&changes), AAX_SUCCESS);
    EXPECT_EQ (changes, 2 * updatesPerThread);
}
