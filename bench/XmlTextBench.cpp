// Times the worst XML text the readers accept, through each way such text
// comes in: a state chunk, a slot blob handed to the slot store and a preset
// file. The framework's parser copies an attribute's value anew for each
// reference in it and for each run of text after one, so the worst text is one
// attribute of digitless references "&#;" (each leaves its ';' as a run of
// text) filling the text to its bound. An attribute of "&#x41;", one copy per
// six bytes, is timed beside it for comparison.

#include "QelQuorlitharAudioProcessor.h"
#include "presets/PresetManager.h"
#include "text/SafeXml.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
enum class Entry
{
    stateChunk,
    slotStore,
    presetFile
};

/** A text of exactly maxXmlTextBytes bytes: the root element tag whose one
    attribute holds as many copies of unit as fit, padded with "x". */
std::string textAtTheBound (const std::string& tag, const std::string& unit)
{
    const auto open = "<" + tag + " a=\"";
    const std::string close = "\"/>";
    std::string text = open;

    while (text.size() + unit.size() + close.size() <= maxXmlTextBytes)
        text += unit;

    text.append (maxXmlTextBytes - text.size() - close.size(), 'x');
    return text + close;
}

juce::MemoryBlock binaryXmlOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356); // "VC2!"
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

void runWorstTextAtTheBound (benchmark::State& state, Entry entry, const std::string& unit)
{
    QelQuorlitharAudioProcessor p;
    const auto chunk = binaryXmlOf (textAtTheBound ("QuorlitharState", unit));
    const auto blob = binaryXmlOf (textAtTheBound (p.getParameterTree().state.getType().toString().toStdString(), unit));
    const auto preset = p.presetManager->getUserFolder().getChildFile ("At the bound.qel");
    const auto presetText = textAtTheBound ("QuorlitharParamsV2", unit);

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
} // namespace

BENCHMARK_CAPTURE (runWorstTextAtTheBound, state_chunk, Entry::stateChunk, std::string ("&#;"))
    ->Unit (benchmark::kMillisecond)->Name ("worst-text-at-bound/state-chunk");
BENCHMARK_CAPTURE (runWorstTextAtTheBound, slot_store, Entry::slotStore, std::string ("&#;"))
    ->Unit (benchmark::kMillisecond)->Name ("worst-text-at-bound/slot-store");
BENCHMARK_CAPTURE (runWorstTextAtTheBound, preset_file, Entry::presetFile, std::string ("&#;"))
    ->Unit (benchmark::kMillisecond)->Name ("worst-text-at-bound/preset-file");
BENCHMARK_CAPTURE (runWorstTextAtTheBound, hex_references, Entry::stateChunk, std::string ("&#x41;"))
    ->Unit (benchmark::kMillisecond)->Name ("text-at-bound-of-hex-references/state-chunk");
