#include "HostSession.h"

#include "QelQuorlitharAudioProcessor.h"
#include "WavFiles.h"

#include <iostream>

namespace
{
void generateTestSignal (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // A swept sine with a slow level swell and a few clicks: enough to hear
    // every stage work, and the same on every run.
    double phase = 0.0;
    const int n = buffer.getNumSamples();
    for (int i = 0; i < n; ++i)
    {
        const double t = (double) i / sampleRate;
        const double freq = 60.0 * std::pow (200.0, (double) i / n);
        phase += juce::MathConstants<double>::twoPi * freq / sampleRate;
        const double swell = 0.2 + 0.6 * std::abs (std::sin (juce::MathConstants<double>::pi * t));
        float value = (float) (swell * std::sin (phase));
        if (i % (int) sampleRate == (int) (0.5 * sampleRate))
            value = 0.95f;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, i, ch == 0 ? value : 0.9f * value);
    }
}

bool setParameter (QelQuorlitharAudioProcessor& p, const juce::String& id, float plain)
{
    auto* param = p.getParameterTree().getParameter (id);
    if (param == nullptr)
        return false;
    param->beginChangeGesture();
    param->setValueNotifyingHost (param->convertTo0to1 (plain));
    param->endChangeGesture();
    return true;
}

bool loadPreset (QelQuorlitharAudioProcessor& p, const juce::String& path)
{
    const auto file = p.presetManager->resolvePresetFile (path);
    if (file == juce::File() || ! file.existsAsFile())
        return false;
    p.presetManager->loadPresetFile (file);
    p.setActiveSlotPresetPath (path);
    return true;
}

bool restoreState (QelQuorlitharAudioProcessor& p, const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return false;
    p.setStateInformation (data.getData(), (int) data.getSize());
    return true;
}

bool saveState (QelQuorlitharAudioProcessor& p, const juce::File& file)
{
    juce::MemoryBlock data;
    p.getStateInformation (data);
    return file.replaceWithData (data.getData(), data.getSize());
}

void render (QelQuorlitharAudioProcessor& p, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int n = std::min (blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, n);
        p.processBlock (block, midi);
    }
}

bool useLayout (QelQuorlitharAudioProcessor& p, int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return p.setBusesLayout (layout);
}
} // namespace

int runHostSession (const HostOptions& o, const AfterRender& afterRender)
{
    juce::AudioBuffer<float> audio;
    double sampleRate = o.sampleRate;
    if (o.input != juce::File())
    {
        juce::String error;
        if (! readWavFile (o.input, audio, sampleRate, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
    }
    else
    {
        audio.setSize (o.channels, std::max (1, (int) (o.seconds * sampleRate)));
        generateTestSignal (audio, sampleRate);
    }

    QelQuorlitharAudioProcessor processor;
    if (! useLayout (processor, audio.getNumChannels()))
    {
        std::cerr << "the processor refuses " << audio.getNumChannels() << " channels\n";
        return 1;
    }
    if (o.loadState != juce::File() && ! restoreState (processor, o.loadState))
    {
        std::cerr << "cannot read state file " << o.loadState.getFullPathName() << "\n";
        return 1;
    }
    if (o.preset.isNotEmpty() && ! loadPreset (processor, o.preset))
    {
        std::cerr << "no preset " << o.preset << "\n";
        return 1;
    }
    for (const auto& [id, value] : o.parameters)
        if (! setParameter (processor, id, value))
        {
            std::cerr << "unknown parameter " << id << "\n";
            return 1;
        }

    processor.prepareToPlay (sampleRate, o.blockSize);
    render (processor, audio, o.blockSize);
    processor.releaseResources();

    std::cout << "rendered " << audio.getNumSamples() << " samples x " << audio.getNumChannels() << " channels at "
              << sampleRate << " Hz in blocks of " << o.blockSize << "\n";
    std::cout << "output level (last block): L " << processor.getOutputLevelDb (0) << " dB, R "
              << processor.getOutputLevelDb (audio.getNumChannels() > 1 ? 1 : 0) << " dB\n";
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        std::cout << "channel " << ch << ": peak " << juce::Decibels::gainToDecibels (audio.getMagnitude (ch, 0, audio.getNumSamples()), -100.0f)
                  << " dB, rms " << juce::Decibels::gainToDecibels (audio.getRMSLevel (ch, 0, audio.getNumSamples()), -100.0f) << " dB\n";

    if (o.output != juce::File())
    {
        juce::String error;
        if (! writeWavFile (o.output, audio, sampleRate, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << "wrote " << o.output.getFullPathName() << "\n";
    }
    if (o.saveState != juce::File())
    {
        if (! saveState (processor, o.saveState))
        {
            std::cerr << "cannot write state file " << o.saveState.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "saved state to " << o.saveState.getFullPathName() << "\n";
    }
    return afterRender ? afterRender (processor, sampleRate, o.blockSize) : 0;
}
