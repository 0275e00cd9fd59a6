// Counts heap allocations made on the calling thread while processing, through
// a replaced global operator new. Built as its own program (and not under the
// sanitizers, which bring their own allocator).

#include "../ProcessorProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
std::atomic<long> allocations { 0 };

void* countedAllocation (std::size_t size)
{
    if (counting)
        allocations.fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

struct CountingScope
{
    CountingScope()
    {
        allocations = 0;
        counting = true;
    }
    ~CountingScope() { counting = false; }
};
} // namespace

void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace
{
struct Setting
{
    const char* id;
    float value;
};

long allocationsWhileProcessing (int channels, int blockSize, int hostBlockSize, std::initializer_list<Setting> settings)
{
    QelQuorlitharAudioProcessor p;
    useChannels (p, channels);
    for (const auto& s : settings)
        setPlain (p, s.id, s.value);
    p.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (channels, hostBlockSize);
    juce::MidiBuffer midi;
    // Let the smoothers settle and the first bundle arrive and be adopted.
    for (int i = 0; i < 200; ++i)
    {
        fillTestSignal (buffer, i * hostBlockSize, 48000.0);
        p.processBlock (buffer, midi);
        juce::Thread::sleep (i < 20 ? 2 : 0);
    }

    CountingScope scope;
    for (int i = 0; i < 2000; ++i)
    {
        fillTestSignal (buffer, i * hostBlockSize, 48000.0, 0.9f);
        p.processBlock (buffer, midi);
    }
    return allocations.load();
}
} // namespace

TEST (RealTime, NoAllocationWhileProcessingWithDefaults)
{
    EXPECT_EQ (allocationsWhileProcessing (2, 512, 512, {}), 0);
}

TEST (RealTime, NoAllocationWithEveryStageRunning)
{
    const std::initializer_list<Setting> everything {
        { "fetMix", 50.0f }, { "tubeMix", 50.0f }, { "tapeMix", 50.0f }, { "ureiMix", 50.0f }, { "sslMix", 50.0f },
        { "neveMix", 50.0f }, { "autoGainOn", 1.0f }, { "clipMode", 2.0f }, { "cleanMode", 1.0f },
        { "toneTilt", 4.0f }, { "depthGain", 6.0f }, { "lowCutFreq", 80.0f }, { "highCutFreq", 12000.0f }
    };
    EXPECT_EQ (allocationsWhileProcessing (2, 64, 64, everything), 0);
    EXPECT_EQ (allocationsWhileProcessing (1, 256, 256, everything), 0);
    EXPECT_EQ (allocationsWhileProcessing (2, 100, 350, everything), 0) << "host blocks cut into sub-blocks";
}

// A host may deliver automation on the audio thread, in the render call before
// the block: the parameter callbacks that keep the dirty masks must not
// allocate there either. The values alternate so the active slot turns dirty
// and clean again, and every tracked parameter takes part.
TEST (RealTime, NoAllocationWhenAutomationArrivesOnTheAudioThread)
{
    QelQuorlitharAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    std::vector<juce::RangedAudioParameter*> tracked;
    for (const auto* id : ParamIds::trackedOrder)
        tracked.push_back (p.getParameterTree().getParameter (id));

    auto automate = [&] (int block) {
        for (size_t i = 0; i < tracked.size(); ++i)
        {
            const bool away = block % 4 != 0 && ((block + (int) i) % 3) == 0; // every fourth block all clean
            tracked[i]->setValueNotifyingHost (away ? 0.37f + 0.01f * (float) (block % 7) : tracked[i]->getDefaultValue());
        }
        fillTestSignal (buffer, block * 256, 48000.0);
        p.processBlock (buffer, midi);
    };

    // Once first, so that a change broadcast is already waiting for the
    // message thread (which does not run here) and the callbacks' one-time
    // set-up is done.
    for (int block = 0; block < 50; ++block)
        automate (block);

    const int32_t countBefore = p.changeCounter.load();
    long counted = 0;
    {
        CountingScope scope;
        for (int block = 50; block < 550; ++block)
            automate (block);
        counted = allocations.load();
    }
    EXPECT_EQ (counted, 0);
    EXPECT_NE (p.changeCounter.load(), countBefore) << "the masks did turn dirty and clean";
}
