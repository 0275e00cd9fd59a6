// Host automation from two threads against slot switches and state saves on
// the message thread. Meant for the ThreadSanitizer build as much as for the
// plain one: the slot bookkeeping must be free of data races, and once the
// automation stops and the message thread has run, the active slot's mask
// must equal a plain recompute.

#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace slottest;

namespace
{
constexpr juce::uint32 runMs = 1200;

/** Moves its share of the tracked parameters to random values until told to stop. */
void automate (Processor& p, int firstIndex, std::atomic<bool>& stop, std::atomic<int>& changes)
{
    juce::Random rng (0x5eed + firstIndex);
    std::vector<juce::RangedAudioParameter*> mine;

    for (int i = firstIndex; i < ParamIds::numTracked; i += 2)
        mine.push_back (&param (p, ParamIds::trackedOrder[(size_t) i]));

    while (! stop.load())
    {
        auto* parameter = mine[(size_t) rng.nextInt ((int) mine.size())];
        // Mostly near the default so that the mask keeps turning clean and dirty.
        parameter->setValueNotifyingHost (rng.nextInt (3) == 0 ? parameter->getDefaultValue() : rng.nextFloat());
        changes.fetch_add (1);
        std::this_thread::yield();
    }
}
} // namespace

TEST (SlotsConcurrency, AutomationAgainstSwitchesAndSavesSettlesOnTheRecomputedMask)
{
    Processor p;
    p.prepareToPlay (44100.0, 256); // seeds slot B, so switches really exchange settings

    std::atomic<bool> stop { false };
    std::atomic<int> changes { 0 };
    std::thread first (automate, std::ref (p), 0, std::ref (stop), std::ref (changes));
    std::thread second (automate, std::ref (p), 1, std::ref (stop), std::ref (changes));

    int switches = 0, saves = 0;
    const auto start = juce::Time::getMillisecondCounter();

    while (juce::Time::getMillisecondCounter() - start < runMs)
    {
        if (p.isStateA.load())
            p.switchToSlotB();
        else
            p.switchToSlotA();
        ++switches;

        if (switches % 3 == 0)
        {
            EXPECT_NE (chunkXml (saveState (p)), nullptr);
            ++saves;
        }

        deliverMessages (1); // the tree's flush timer, mask refreshes, broadcasts
    }

    stop = true;
    first.join();
    second.join();
    deliverMessages (100);

    EXPECT_GT (switches, 10);
    EXPECT_GT (changes.load(), 100);
    EXPECT_EQ (p.slotDirtyMasks[(size_t) activeSlotOf (p)].load(), recomputedActiveMask (p));

    // Both slots still hold loadable settings, and a save restores elsewhere.
    juce::MemoryBlock blob;
    EXPECT_TRUE (p.getSlotBlob (0, blob));
    EXPECT_TRUE (p.getSlotBlob (1, blob));
    Processor restored;
    loadState (restored, saveState (p));
    EXPECT_EQ (restored.slotDirtyMasks[(size_t) activeSlotOf (restored)].load(), recomputedActiveMask (restored));
    p.releaseResources();
    std::cout << "[ threads  ] " << switches << " switches, " << saves << " saves, " << changes.load() << " changes" << std::endl;
}

TEST (SlotsConcurrency, SimultaneousAutomationOnTwoThreadsNeverLosesABit)
{
    Processor p;
    constexpr int rounds = 300;

    for (int round = 0; round < rounds; ++round)
    {
        for (const auto* id : ParamIds::trackedOrder)
            param (p, id).setValueNotifyingHost (param (p, id).getDefaultValue());
        ASSERT_EQ (p.slotDirtyMasks[0].load(), 0);

        // Both threads move all of their parameters away from the baseline at
        // the same moment; every bit must end up set.
        std::atomic<int> ready { 0 };
        const auto sweep = [&p, &ready] (int firstIndex)
        {
            ready.fetch_add (1);
            while (ready.load() < 2)
            {
            }
            for (int i = firstIndex; i < ParamIds::numTracked; i += 2)
            {
                auto& parameter = param (p, ParamIds::trackedOrder[(size_t) i]);
                parameter.setValueNotifyingHost (parameter.getDefaultValue() > 0.5f ? 0.0f : 1.0f);
            }
        };
        std::thread even (sweep, 0);
        std::thread odd (sweep, 1);
        even.join();
        odd.join();

        ASSERT_EQ (p.slotDirtyMasks[0].load(), (1 << ParamIds::numTracked) - 1) << "round " << round;
    }
}

namespace
{
/** A state whose two slots both hold tubeMix at the given value and the given preset path. */
juce::MemoryBlock uniformState (float tubeMix, const char* path)
{
    Processor source;
    auto& tube = param (source, ParamIds::tubeMix);
    tube.setValueNotifyingHost (tube.convertTo0to1 (tubeMix));
    source.setActiveSlotPresetPath (path);
    EXPECT_TRUE (source.copySlot (0, 1));
    return saveState (source);
}

/** True when each slot of a saved chunk pairs its path with its own tubeMix. */
bool pairsPathsWithValues (const juce::MemoryBlock& chunk, const std::map<juce::String, float>& tubeByPath)
{
    const auto xml = chunkXml (chunk);
    const auto* meta = xml != nullptr ? xml->getChildByName ("PRESET_META") : nullptr;

    if (meta == nullptr)
        return false;

    for (const auto* slot : { "A", "B" })
    {
        juce::MemoryBlock blob;
        const auto* text = xml->getChildByName (juce::String ("STATE_") + slot);
        const auto path = meta->getStringAttribute (juce::String ("slot") + slot + "Path");

        if (text == nullptr || ! blob.fromBase64Encoding (text->getAllSubText()) || tubeByPath.count (path) == 0
            || std::abs (blobValue (blob, ParamIds::tubeMix) - tubeByPath.at (path)) > 0.01f)
            return false;
    }

    return true;
}
} // namespace

TEST (SlotsConcurrency, SaveOnOneHostThreadDuringLoadsOnAnotherNeverMixesStates)
{
    const std::map<juce::String, float> tubeByPath { { "User/X", 70.0f }, { "User/Y", 20.0f } };
    const auto x = uniformState (70.0f, "User/X");
    const auto y = uniformState (20.0f, "User/Y");

    Processor p;
    loadState (p, y);

    constexpr int loads = 200;
    std::atomic<bool> loading { true };
    std::atomic<int> saves { 0 }, mixed { 0 };

    std::thread loader ([&]
                        {
                            for (int i = 0; i < loads; ++i)
                                loadState (p, i % 2 == 0 ? y : x);
                            loading = false;
                        });
    std::thread saver ([&]
                       {
                           while (loading.load())
                           {
                               if (! pairsPathsWithValues (saveState (p), tubeByPath))
                                   mixed.fetch_add (1);
                               saves.fetch_add (1);
                           }
                       });
    loader.join();
    saver.join();

    EXPECT_EQ (mixed.load(), 0) << "of " << saves.load() << " saves";
    // The last load (x) survives every save made during it.
    const auto final = saveState (p);
    EXPECT_TRUE (pairsPathsWithValues (final, tubeByPath));
    EXPECT_EQ (p.getSlotPresetPath (0), "User/X");
    EXPECT_NEAR (plain (p, ParamIds::tubeMix), 70.0f, 0.01f);
}
