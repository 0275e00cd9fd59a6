// Counts the heap calls made on the calling thread while processing:
// allocations and frees, at every door (operator new and delete, and the C
// allocator, which the framework's arrays use directly). The replacements
// forward to glibc's own allocator. Built as its own program (and not under the
// sanitizers, which bring their own allocator).

#include "../ProcessorProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
thread_local bool counting = false;
std::atomic<long> allocationCount { 0 }, freeCount { 0 };

void* counted (void* p)
{
    if (counting)
        allocationCount.fetch_add (1, std::memory_order_relaxed);
    return p;
}

void countedFree (void* p)
{
    if (counting && p != nullptr)
        freeCount.fetch_add (1, std::memory_order_relaxed);
    __libc_free (p);
}

void* newOrThrow (std::size_t size, std::size_t alignment = 0)
{
    const auto bytes = size == 0 ? 1 : size;
    if (void* p = counted (alignment == 0 ? __libc_malloc (bytes) : __libc_memalign (alignment, bytes)))
        return p;
    throw std::bad_alloc();
}

struct HeapCalls
{
    long allocations = 0, frees = 0;

    void operator+= (const HeapCalls& other)
    {
        allocations += other.allocations;
        frees += other.frees;
    }
};

/** Counts the heap calls of this thread while it lives. */
struct CountingScope
{
    CountingScope()
    {
        allocationCount = 0;
        freeCount = 0;
        counting = true;
    }
    ~CountingScope() { counting = false; }
    HeapCalls calls() const { return { allocationCount.load(), freeCount.load() }; }
};
} // namespace

extern "C"
{
    void* malloc (std::size_t size) { return counted (__libc_malloc (size)); }
    void* calloc (std::size_t n, std::size_t size) { return counted (__libc_calloc (n, size)); }
    void* realloc (void* p, std::size_t size)
    {
        if (counting && p != nullptr)
            freeCount.fetch_add (1, std::memory_order_relaxed);
        return counted (__libc_realloc (p, size));
    }
    void* memalign (std::size_t alignment, std::size_t size) { return counted (__libc_memalign (alignment, size)); }
    void* aligned_alloc (std::size_t alignment, std::size_t size) { return memalign (alignment, size); }
    int posix_memalign (void** out, std::size_t alignment, std::size_t size)
    {
        *out = memalign (alignment, size);
        return *out != nullptr ? 0 : ENOMEM;
    }
    void free (void* p) { countedFree (p); }
}

void* operator new (std::size_t size) { return newOrThrow (size); }
void* operator new[] (std::size_t size) { return newOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t a) { return newOrThrow (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return newOrThrow (size, (std::size_t) a); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return counted (__libc_malloc (size == 0 ? 1 : size)); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return counted (__libc_malloc (size == 0 ? 1 : size)); }
void operator delete (void* p) noexcept { countedFree (p); }
void operator delete[] (void* p) noexcept { countedFree (p); }
void operator delete (void* p, std::size_t) noexcept { countedFree (p); }
void operator delete[] (void* p, std::size_t) noexcept { countedFree (p); }
void operator delete (void* p, std::align_val_t) noexcept { countedFree (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { countedFree (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { countedFree (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { countedFree (p); }

namespace
{
struct Setting
{
    const char* id;
    float value;
};

void expectNoHeapCalls (const HeapCalls& calls, const std::string& what)
{
    EXPECT_EQ (calls.allocations, 0) << what;
    EXPECT_EQ (calls.frees, 0) << what;
}

/** Heap calls of every block from the first after prepareToPlay on. With
    settingsAfterPrepare the settings arrive between prepareToPlay and the
    first block, as when a host restores a session. */
HeapCalls heapCallsWhileProcessing (int channels, int blockSize, int hostBlockSize, std::initializer_list<Setting> settings,
                                    bool settingsAfterPrepare = false)
{
    QelQuorlitharAudioProcessor p;
    useChannels (p, channels);
    auto applySettings = [&] {
        for (const auto& s : settings)
            setPlain (p, s.id, s.value);
    };
    if (! settingsAfterPrepare)
        applySettings();
    p.prepareToPlay (48000.0, blockSize);
    if (settingsAfterPrepare)
        applySettings();

    juce::AudioBuffer<float> buffer (channels, hostBlockSize);
    juce::MidiBuffer midi;
    CountingScope scope;
    for (int i = 0; i < 2000; ++i)
    {
        fillTestSignal (buffer, i * hostBlockSize, 48000.0, i < 200 ? 0.5f : 0.9f);
        p.processBlock (buffer, midi);
        juce::Thread::sleep (i < 20 ? 2 : 0); // time for the builder to answer the posts of the first blocks
    }
    return scope.calls();
}

const std::initializer_list<Setting> everything {
    { "fetMix", 50.0f }, { "tubeMix", 50.0f }, { "tapeMix", 50.0f }, { "ureiMix", 50.0f }, { "sslMix", 50.0f },
    { "neveMix", 50.0f }, { "autoGainOn", 1.0f }, { "clipMode", 2.0f }, { "cleanMode", 1.0f },
    { "toneTilt", 4.0f }, { "depthGain", 6.0f }, { "lowCutFreq", 80.0f }, { "highCutFreq", 12000.0f }
};
} // namespace

TEST (RealTime, NoHeapCallsWhileProcessingWithDefaults)
{
    expectNoHeapCalls (heapCallsWhileProcessing (2, 512, 512, {}), "defaults");
}

TEST (RealTime, NoHeapCallsWithEveryStageRunning)
{
    expectNoHeapCalls (heapCallsWhileProcessing (2, 64, 64, everything), "stereo, blocks of 64");
    expectNoHeapCalls (heapCallsWhileProcessing (1, 256, 256, everything), "mono, blocks of 256");
    expectNoHeapCalls (heapCallsWhileProcessing (2, 100, 350, everything), "host blocks cut into sub-blocks");
}

// The first block then redesigns the filters for the new settings, in place.
TEST (RealTime, NoHeapCallsWhenTheSettingsArriveAfterPrepare)
{
    expectNoHeapCalls (heapCallsWhileProcessing (2, 256, 256, everything, true), "settings set after prepareToPlay");
}

// Every move of a filter-related parameter makes the builder publish bundles,
// and every adoption replaces one: none may be freed on the audio thread.
TEST (RealTime, NoHeapCallsWhileFilterParametersAreAutomated)
{
    QelQuorlitharAudioProcessor p;
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    const struct
    {
        const char* id;
        std::array<float, 4> values;
    } automated[] = { { "lowCutFreq", { 80.0f, 250.0f, 10.0f, 40.0f } },
                      { "tapeMix", { 35.0f, 80.0f, 0.0f, 10.0f } },
                      { "outputLpf", { 6000.0f, 12000.0f, 3000.0f, 20000.0f } } };

    HeapCalls calls;
    int adoptions = 0;
    const void* installed = QelProcessorProbe::installed (p).get();
    for (int block = 0; block < 360; ++block)
    {
        if (block % 6 == 0) // the host's automation, on its own time
        {
            const auto& a = automated[(size_t) (block / 6) % 3];
            setPlain (p, a.id, a.values[(size_t) (block / 18) % 4]);
        }
        fillTestSignal (buffer, block * 256, 48000.0);
        {
            CountingScope scope;
            p.processBlock (buffer, midi);
            calls += scope.calls();
        }
        adoptions += QelProcessorProbe::installed (p).get() != installed ? 1 : 0;
        installed = QelProcessorProbe::installed (p).get();
        juce::Thread::sleep (1); // the rest of the block's time, in which the builder runs
    }
    expectNoHeapCalls (calls, "Input HPF, TAPE and Output LPF automated");
    EXPECT_GT (adoptions, 30) << "the audio thread did adopt bundles";
}

// A host may deliver automation on the audio thread, in the render call before
// the block: the parameter callbacks that keep the dirty masks must not
// allocate or free there either. The values alternate so the active slot turns
// dirty and clean again, and every tracked parameter takes part.
TEST (RealTime, NoHeapCallsWhenAutomationArrivesOnTheAudioThread)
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
    HeapCalls calls;
    {
        CountingScope scope;
        for (int block = 50; block < 550; ++block)
            automate (block);
        calls = scope.calls();
    }
    expectNoHeapCalls (calls, "automation of every tracked parameter on the audio thread");
    EXPECT_NE (p.changeCounter.load(), countBefore) << "the masks did turn dirty and clean";
}

// At small blocks and high rates a moving cut filter posts every block and
// the audio thread adopts designs often, some of which it turns away: none of
// it may allocate or free there.
TEST (RealTime, NoHeapCallsWhileCutFiltersMoveAtSmallBlocksAndHighRates)
{
    struct Row
    {
        double rate;
        int blockSize;
    };
    std::vector<Row> rows;
    for (int blockSize = 1; blockSize <= 8; ++blockSize)
        rows.push_back ({ 192000.0, blockSize });
    rows.push_back ({ 384000.0, 1 });

    const struct
    {
        const char* id;
        float low, high;
    } cutFilters[] = { { "lowCutFreq", 10.0f, 1000.0f }, { "outputHpf", 10.0f, 1000.0f },
                       { "highCutFreq", 200.0f, 20000.0f }, { "outputLpf", 200.0f, 20000.0f } };

    for (const auto& row : rows)
    {
        QelQuorlitharAudioProcessor p;
        p.prepareToPlay (row.rate, row.blockSize);
        juce::AudioBuffer<float> buffer (2, row.blockSize);
        juce::MidiBuffer midi;
        const int blocksPerMove = (int) (0.02 * row.rate) / row.blockSize; // a move every 20 ms of audio
        const int numBlocks = 12 * blocksPerMove;

        HeapCalls calls;
        int adoptions = 0;
        const void* installed = QelProcessorProbe::installed (p).get();
        for (int block = 0; block < numBlocks; ++block)
        {
            if (block % blocksPerMove == 0) // every cut filter to its other end
            {
                const bool up = (block / blocksPerMove) % 2 == 0;
                for (const auto& f : cutFilters)
                    setPlain (p, f.id, up ? f.high : f.low);
            }
            fillTestSignal (buffer, block * row.blockSize, row.rate);
            {
                CountingScope scope;
                p.processBlock (buffer, midi);
                calls += scope.calls();
            }
            adoptions += QelProcessorProbe::installed (p).get() != installed ? 1 : 0;
            installed = QelProcessorProbe::installed (p).get();
            if (block % 32 == 0)
                juce::Thread::sleep (1); // now and then the builder catches up at once, else it answers late
        }
        const auto what = "cut filters moving at " + std::to_string ((int) row.rate) + " Hz, blocks of " + std::to_string (row.blockSize);
        expectNoHeapCalls (calls, what);
        EXPECT_GT (adoptions, 30) << what << ": the audio thread did adopt bundles";
    }
}
