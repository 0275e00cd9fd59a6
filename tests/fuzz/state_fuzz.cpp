// libFuzzer target for the processor's state chunk, the bytes a host hands
// back from a saved project. Every input is loaded into one long-lived
// instance; a load must leave every parameter finite and in range, the masks
// within their 19 bits and the active slot's mask equal to a recompute.
// A broken property aborts, so the fuzzer reports the input.
#include "SlotTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
class Harness final
{
public:
    Harness()
    {
        char pattern[] = "/tmp/quor-state-fuzz-home-XXXXXX";
        if (::mkdtemp (pattern) == nullptr)
            std::abort();
        ::setenv ("HOME", pattern, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        home = juce::File (juce::String (pattern));
        processor = std::make_unique<slottest::Processor>();
    }

    ~Harness()
    {
        processor.reset();
        home.deleteRecursively();
    }

    void load (const std::uint8_t* data, size_t size)
    {
        auto& p = *processor;
        p.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

        for (auto* parameter : p.getParameters())
        {
            const auto value = parameter->getValue();
            if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
                std::abort();
        }

        for (const auto& mask : p.slotDirtyMasks)
            if ((mask.load() & ~0x7ffff) != 0)
                std::abort();

        if (p.slotDirtyMasks[(size_t) slottest::activeSlotOf (p)].load() != slottest::recomputedActiveMask (p))
            std::abort();
    }

private:
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::File home;
    std::unique_ptr<slottest::Processor> processor;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Harness harness;
    harness.load (data, size);
    return 0;
}
