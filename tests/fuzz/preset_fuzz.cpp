// libFuzzer target for the preset store's untrusted input: preset file bytes,
// typed preset paths and typed preset names. The first byte picks the input
// kind, the rest is the input. Any broken property aborts, so the fuzzer
// reports it as a crash with the input that caused it.
#include "presets/PathContainment.h"
#include "presets/PresetManager.h"
#include "ParameterTreeProcessor.h"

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
        char pattern[] = "/tmp/quor-fuzz-home-XXXXXX";
        if (::mkdtemp (pattern) == nullptr)
            std::abort();
        ::setenv ("HOME", pattern, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        home = juce::File (juce::String (pattern));
        presets = std::make_unique<PresetManager> (processor.parameters, "QUOR");
    }

    ~Harness()
    {
        presets.reset();
        home.deleteRecursively();
    }

    void loadFile (const void* data, size_t size)
    {
        const auto file = presets->getUserFolder().getChildFile ("Input.qel");
        file.replaceWithData (data, size);
        presets->loadPresetFile (file);

        for (auto* p : processor.getParameters())
        {
            const auto value = p->getValue();
            if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
                std::abort();
        }
    }

    void resolve (const juce::String& text) const
    {
        const auto file = presets->resolvePresetFile (text);
        if (file.getFullPathName().isNotEmpty() && ! isInsideFolder (file, presets->getPresetsRoot()))
            std::abort();
    }

    static void sanitise (const juce::String& text)
    {
        const auto name = sanitisePresetName (text);
        if (name.length() > 64 || name.containsAnyOf ("\"*/:<>?\\|") || sanitisePresetName (name) != name)
            std::abort();
    }

private:
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::File home;
    ParameterTreeProcessor processor;
    std::unique_ptr<PresetManager> presets;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Harness harness;

    if (size == 0)
        return 0;

    const auto* body = data + 1;
    const auto bodySize = size - 1;
    // Copied so the framework's UTF-16 decoding reads aligned code units.
    const juce::MemoryBlock bodyCopy (body, bodySize);
    const auto text = juce::String::createStringFromData (bodyCopy.getData(), (int) bodyCopy.getSize());

    switch (data[0] % 3)
    {
        case 0: harness.loadFile (body, bodySize); break;
        case 1: harness.resolve (text); break;
        default: Harness::sanitise (text); break;
    }

    return 0;
}
