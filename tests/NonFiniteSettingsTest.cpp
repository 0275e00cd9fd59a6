// A host may set a parameter to NaN or an infinity. Whatever saves settings
// (the state chunk with its slot blobs and baselines, a preset file) must then
// hold the finite value the engine kept playing, so that reloading gives the
// same sound rather than 0.

#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace slottest;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

struct Setting
{
    const char* id;
    float plain;
};

// A float, a centred-range frequency, a choice and two switches, none at its default.
const Setting settings[] = { { "tubeMix", 40.0f }, { "lowCutFreq", 150.0f }, { "inputGain", -6.0f },
                             { "cleanMode", 2.0f }, { "clarityOn", 0.0f },   { "bypassOn", 1.0f } };

void processOneBlock (Processor& p)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    fillTestSignal (buffer, 0, rate);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

float playedValue (const Processor& p, const char* id)
{
    for (size_t i = 0; i < ParamIds::rawOrder.size(); ++i)
        if (std::string_view (ParamIds::rawOrder[i]) == id)
            return QelProcessorProbe::playing (p).v[i];

    return std::numeric_limits<float>::quiet_NaN();
}

float rawValue (Processor& p, const char* id)
{
    return p.getParameterTree().getRawParameterValue (id)->load();
}

bool holdsOnlyFiniteText (const juce::String& text)
{
    return ! text.containsIgnoreCase ("nan") && ! text.containsIgnoreCase ("inf");
}

juce::String blobText (const juce::XmlElement& state, const char* tag)
{
    juce::MemoryBlock blob;
    blob.fromBase64Encoding (state.getChildByName (tag)->getAllSubText());
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    return xml != nullptr ? xml->toString() : juce::String();
}
} // namespace

TEST (NonFiniteSettings, SavedStateAndPresetFilesHoldTheValuesThatWerePlaying)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float badValues[] = { std::numeric_limits<float>::quiet_NaN(), inf, -inf };

    for (const auto bad : badValues)
    {
        const auto where = "host value " + juce::String (bad);
        Processor p;

        for (const auto& s : settings)
            setPlain (p, s.id, s.plain);

        p.setNonRealtime (true);
        p.prepareToPlay (rate, blockSize);
        processOneBlock (p);

        for (const auto& s : settings)
            param (p, s.id).setValueNotifyingHost (bad);

        processOneBlock (p);
        p.setActiveSlotPresetPath ("User/Playing"); // the baseline of what plays now
        const auto chunk = saveState (p);
        const auto presetFile = p.presetManager->getUserPresetFile ("Playing");
        ASSERT_TRUE (p.presetManager->saveStateToFile (presetFile)) << where;

        const auto state = chunkXml (chunk);
        EXPECT_TRUE (holdsOnlyFiniteText (blobText (*state, "STATE_A"))) << where;
        EXPECT_TRUE (holdsOnlyFiniteText (state->getChildByName ("PRESET_META")->toString())) << where;
        EXPECT_TRUE (holdsOnlyFiniteText (presetFile.loadFileAsString())) << where;

        Processor restored;
        loadState (restored, chunk);
        Processor preset;
        ASSERT_TRUE (preset.presetManager->loadPresetFile (presetFile)) << where;

        for (const auto& s : settings)
        {
            const auto played = playedValue (p, s.id);
            ASSERT_TRUE (std::isfinite (played)) << where << ", " << s.id;
            EXPECT_NEAR (rawValue (restored, s.id), played, 1.0e-4f * std::max (1.0f, std::abs (played)))
                << where << ", " << s.id << " from the state chunk";

            // A preset load never switches the bypass.
            if (std::string_view (s.id) != "bypassOn")
            {
                EXPECT_NEAR (rawValue (preset, s.id), played, 1.0e-4f * std::max (1.0f, std::abs (played)))
                    << where << ", " << s.id << " from the preset file";
            }
        }

        // The restored baseline is what played, so the restored slot is clean.
        EXPECT_EQ (restored.getSlotPresetPath (0), "User/Playing") << where;
        EXPECT_FALSE (restored.isSlotDirty (0)) << where;

        p.releaseResources();
        presetFile.deleteFile();
    }
}
