/*
 * Drives the plug-in's processor in this process as a HostedEffect: each call works on the one
 * QelQuorlitharAudioProcessor member and returns an empty string on success, or a sentence saying
 * what was refused. start records the sample rate and fixes the bus layout, and render and
 * showEditor then use that rate, which is 48000 until start runs. normalisedValue is public so
 * that another effect can check and scale values the same way.
 */
#include "ProcessorEffect.h"

#include "presets/PresetFileReader.h"
#include "presets/RegularFile.h"

namespace
{
// A file over the bound is named by it, as a state file is.
juce::String whyRefused (const juce::File& preset)
{
    // Only an oversized file gets its own reason. Every other refusal by the preset manager falls
    // to the general sentence below.
    if (preset.getSize() > maxPresetFileBytes)
        return "its text is over the " + juce::String (maxPresetFileBytes / 1024) + " KB a preset file may hold";

    return "not a preset file of this plug-in";
}
} // namespace

juce::String ProcessorEffect::start (double sampleRate, int channels)
{
    rate = sampleRate;
    // Only 1 gives mono. Any other count, 3 included, asks for stereo, and the number is quoted
    // only when the processor refuses the layout.
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return processor.setBusesLayout (layout) ? juce::String() : "the processor refuses " + juce::String (channels) + " channels";
}

juce::String ProcessorEffect::restoreState (const juce::MemoryBlock& state)
{
    const auto refusal = processor.loadStateChunk (state.getData(), state.getSize());
    return refusal.isEmpty() ? juce::String() : "the state is refused: " + refusal;
}

juce::String ProcessorEffect::loadPreset (const juce::String& path)
{
    const auto file = processor.presetManager->resolvePresetFile (path);
    if (! isRegularFile (file))
        return "no preset " + path + " below " + processor.presetManager->getPresetsRoot().getFullPathName() + " (quor_host --help lists the factory presets)";
    if (! processor.presetManager->loadPresetFile (file))
        return "could not read the preset " + path + " (" + file.getFullPathName() + "): " + whyRefused (file);
    // The slot takes the path only after the file has loaded, so a failed load leaves the earlier
    // preset path in place.
    processor.setActiveSlotPresetPath (path);
    return {};
}

std::optional<float> ProcessorEffect::normalisedValue (const juce::String& id, double plain, juce::String& error)
{
    auto* param = processor.getParameterTree().getParameter (id);
    if (param == nullptr)
    {
        error = "unknown parameter " + id + " (quor_host --help lists them)";
        return std::nullopt;
    }

    const auto& range = param->getNormalisableRange();
    // Choice and switch parameters take whole numbers only: for a choice ranging from 0 to 2, a
    // plain 1.5 is refused while 1 passes.
    const bool stepped = dynamic_cast<juce::AudioParameterChoice*> (param) != nullptr || dynamic_cast<juce::AudioParameterBool*> (param) != nullptr;
    if (plain < range.start || plain > range.end || (stepped && plain != std::floor (plain)))
    {
        error = id + "=" + juce::String (plain) + " is outside its range: " + (stepped ? "a whole number " : "") + juce::String (range.start) + " to " + juce::String (range.end);
        return std::nullopt;
    }

    return param->convertTo0to1 ((float) plain);
}

juce::String ProcessorEffect::setParameter (const juce::String& id, double plain)
{
    juce::String error;
    const auto value = normalisedValue (id, plain, error);
    if (! value)
        return error;

    auto* param = processor.getParameterTree().getParameter (id);
    param->beginChangeGesture();
    param->setValueNotifyingHost (*value);
    param->endChangeGesture();
    return {};
}

juce::String ProcessorEffect::render (juce::AudioBuffer<float>& audio, int blockSize)
{
    processor.setNonRealtime (true); // a file render: repeatable, never waiting on the clock
    processor.prepareToPlay (rate, blockSize);
    juce::MidiBuffer midi;
    // Each block is a view onto audio at offset start, so the processor writes its output in
    // place. With 1000 samples and blocks of 256, the views hold 256, 256, 256 and 232 samples.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int n = std::min (blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        processor.processBlock (block, midi);
    }
    // Resources are released after every render, so each render starts again from prepareToPlay.
    processor.releaseResources();
    return {};
}

std::optional<juce::MemoryBlock> ProcessorEffect::saveState()
{
    juce::MemoryBlock data;
    processor.getStateInformation (data);
    return data;
}

int ProcessorEffect::showEditor (const EditorRequest& request, int blockSize)
{
    return runEditor (processor, request, rate, blockSize);
}
