// Times the worst XML text the readers accept, through each way such text
// comes in: a state chunk, a slot blob handed to the slot store and a preset
// file. The framework's parser copies an attribute's value anew for each
// reference in it and for each run of text after one, so the worst text is one
// attribute of digitless references "&#;" (each leaves its ';' as a run of
// text) filling the text to its bound. An attribute of "&#x41;", one copy per
// six bytes, is timed beside it for comparison. The worst text of attributes
// (every element with as many as it may have, every name new) is timed too,
// and as a slot blob inside a state chunk, where its attributes become
// properties of the settings.

#include "QelQuorlitharAudioProcessor.h"
#include "presets/PresetManager.h"
#include "text/SafeXml.h"
#include "XmlTestTexts.h"

#include <benchmark/benchmark.h>

#include <functional>

#include <string>

namespace
{
enum class Entry
{
    stateChunk,
    slotStore,
    presetFile
};

/** A text of exactly bytes bytes: the root element tag whose one attribute
    holds as many copies of unit as fit, padded with "x". */
std::string textAtTheBound (const std::string& tag, const std::string& unit, size_t bytes)
{
    const auto open = "<" + tag + " a=\"";
    const std::string close = "\"/>";
    std::string text = open;

    while (text.size() + unit.size() + close.size() <= bytes)
        text += unit;

    text.append (bytes - text.size() - close.size(), 'x');
    return text + close;
}

using TextMaker = std::function<std::string (const std::string& tag, size_t bytes)>;

/** A state chunk of p whose slot A blob holds text. */
juce::MemoryBlock chunkWithSlotABlob (QelQuorlitharAudioProcessor& p, const std::string& text)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    auto* stateA = xml->getChildByName ("STATE_A");
    stateA->deleteAllChildElements();
    stateA->addTextElement (binaryXmlOf (text).toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
    return chunk;
}

void runText (benchmark::State& state, Entry entry, const TextMaker& makeText)
{
    // A slot holds far less than a chunk or a preset file may.
    QelQuorlitharAudioProcessor p;
    const auto chunk = binaryXmlOf (makeText ("QuorlitharState", maxXmlTextBytes));
    const auto blob = binaryXmlOf (makeText (p.getParameterTree().state.getType().toString().toStdString(), slotBlobTextBytes));
    const auto preset = p.presetManager->getUserFolder().getChildFile ("At the bound.qel");
    const auto presetText = makeText ("QuorlitharParamsV2", maxXmlTextBytes);

    if (! preset.replaceWithData (presetText.data(), presetText.size()))
        state.SkipWithError ("cannot write the preset file");

    for (auto _ : state)
    {
        switch (entry)
        {
            case Entry::stateChunk: p.setStateInformation (chunk.getData(), (int) chunk.getSize()); break;
            case Entry::slotStore: benchmark::DoNotOptimize (p.storeSlotBlob (0, blob)); break;
            case Entry::presetFile: benchmark::DoNotOptimize (p.presetManager->loadPresetFile (preset)); break;
        }
    }

    preset.deleteFile();
}

void runWorstTextAtTheBound (benchmark::State& state, Entry entry, const std::string& unit)
{
    runText (state, entry, [&unit] (const std::string& tag, size_t bytes) { return textAtTheBound (tag, unit, bytes); });
}

const std::string tubeMixAt40 = "<PARAM id=\"tubeMix\" value=\"40\"/>";

void runMostAttributes (benchmark::State& state, Entry entry)
{
    runText (state, entry, [] (const std::string& tag, size_t bytes) { return attributeHeavyXml (tag, tubeMixAt40, bytes); });
}

void runMostAttributesInASlotBlobInAChunk (benchmark::State& state)
{
    QelQuorlitharAudioProcessor p;
    const auto type = p.getParameterTree().state.getType().toString().toStdString();
    const auto chunk = chunkWithSlotABlob (p, attributeHeavyXml (type, tubeMixAt40, slotBlobTextBytes));

    for (auto _ : state)
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());
}
} // namespace

BENCHMARK_CAPTURE (runWorstTextAtTheBound, state_chunk, Entry::stateChunk, std::string ("&#;"))
    ->Unit (benchmark::kMillisecond)->Name ("worst-text-at-bound/state-chunk");
BENCHMARK_CAPTURE (runWorstTextAtTheBound, slot_store, Entry::slotStore, std::string ("&#;"))
    ->Unit (benchmark::kMillisecond)->Name ("worst-text-at-bound/slot-store");
BENCHMARK_CAPTURE (runWorstTextAtTheBound, preset_file, Entry::presetFile, std::string ("&#;"))
    ->Unit (benchmark::kMillisecond)->Name ("worst-text-at-bound/preset-file");
BENCHMARK_CAPTURE (runWorstTextAtTheBound, hex_references, Entry::stateChunk, std::string ("&#x41;"))
    ->Unit (benchmark::kMillisecond)->Name ("text-at-bound-of-hex-references/state-chunk");
BENCHMARK_CAPTURE (runMostAttributes, state_chunk, Entry::stateChunk)
    ->Unit (benchmark::kMillisecond)->Name ("most-attributes-at-bound/state-chunk");
BENCHMARK_CAPTURE (runMostAttributes, slot_store, Entry::slotStore)
    ->Unit (benchmark::kMillisecond)->Name ("most-attributes-at-bound/slot-store");
BENCHMARK_CAPTURE (runMostAttributes, preset_file, Entry::presetFile)
    ->Unit (benchmark::kMillisecond)->Name ("most-attributes-at-bound/preset-file");
BENCHMARK (runMostAttributesInASlotBlobInAChunk)->Unit (benchmark::kMillisecond)->Name ("most-attributes-at-bound/slot-blob-in-state-chunk");
