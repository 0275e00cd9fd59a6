// The host stand-in's two modes against each other: an offline render through
// the plug-in binary (--plugin), where the host prepares the effect before it
// sets the state, and a render of the processor run directly, where the
// settings are in place before the prepare. Both must play the same settings
// from the first sample.

#include "FactoryPresets.h"
#include "WavFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 1024; // the most the binary takes per call: the boundary well after the onset
constexpr int length = 48000;

/** A folder of the test's own for the input and the renders; the hosts share
    the test's temporary HOME for their preset stores. */
struct Workspace
{
    Workspace()
    {
        folder = juce::File::createTempFile ("quor-host-modes");
        folder.createDirectory();
        writeInput();
    }
    ~Workspace() { folder.deleteRecursively(); }

    /** A steady tone with a few partials, faded in over the first 5 ms so that
        its onset does not ring into the first block boundary. */
    void writeInput() const
    {
        juce::AudioBuffer<float> audio (2, length);
        for (int n = 0; n < length; ++n)
        {
            const double t = n / rate, twoPi = juce::MathConstants<double>::twoPi;
            const double x = 0.3 * std::sin (twoPi * 220.0 * t) + 0.2 * std::sin (twoPi * 1000.0 * t) + 0.05 * std::sin (twoPi * 3100.0 * t);
            audio.setSample (0, n, (float) x);
            audio.setSample (1, n, (float) (0.8 * x));
        }
        audio.applyGainRamp (0, 240, 0.0f, 1.0f);
        juce::String error;
        ASSERT_TRUE (writeWavFile (input(), audio, rate, error)) << error;
        audio.clear();
        ASSERT_TRUE (writeWavFile (silence(), audio, rate, error)) << error;
    }

    juce::File input() const { return folder.getChildFile ("input.wav"); }
    juce::File silence() const { return folder.getChildFile ("silence.wav"); }

    /** Renders input.wav (or the file given) with quor_host (through the
        binary when plugIn), or gives an empty buffer after a failed
        expectation. */
    juce::AudioBuffer<float> render (bool plugIn, const juce::StringArray& settings, const juce::File& in = {}) const
    {
        const auto out = folder.getChildFile (plugIn ? "plugin.wav" : "direct.wav");
        const auto source = in == juce::File() ? input() : in;
        juce::StringArray command { QUOR_HOST_PATH, "--in", source.getFullPathName(), "--out", out.getFullPathName(),
                                  "--block", juce::String (blockSize) };
        if (plugIn)
            command.addArray (juce::StringArray { "--plugin", QUOR_PLUGIN_PATH });
        command.addArray (settings);

        juce::ChildProcess host;
        if (! host.start (command))
        {
            ADD_FAILURE() << "cannot start " << command.joinIntoString (" ");
            return {};
        }
        const auto printed = host.readAllProcessOutput();
        if (host.getExitCode() != 0)
        {
            ADD_FAILURE() << command.joinIntoString (" ") << ":\n"
                          << printed;
            return {};
        }

        juce::AudioBuffer<float> audio;
        double fileRate = 0.0;
        juce::String error;
        if (! readWavFile (out, audio, fileRate, error))
            ADD_FAILURE() << error;
        return audio;
    }

    juce::File folder;
};

bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumSamples() != length || b.getNumSamples() != length)
        return false;
    for (int ch = 0; ch < 2; ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * length) != 0)
            return false;
    return true;
}

float tapeAmountOf (const juce::String& presetFile)
{
    QelQuorlitharAudioProcessor p;
    applyFactoryPreset (p, presetFile);
    return p.getParameterTree().getRawParameterValue ("tapeMix")->load();
}

juce::StringArray presetSetting (const juce::String& presetFile)
{
    return { "--preset", "Factory/" + presetFile.upToLastOccurrenceOf (".qel", false, false) };
}

float rmsDb (const juce::AudioBuffer<float>& audio, int ch, int start, int num)
{
    return juce::Decibels::gainToDecibels (audio.getRMSLevel (ch, start, num), -200.0f);
}

/** Energy above 10 kHz (an eighth-order Butterworth high-pass) of channel ch
    per window of 128 samples, the windows starting offset samples in. */
std::vector<double> highBandEnergy (const juce::AudioBuffer<float>& audio, int ch, int offset)
{
    auto sections = juce::dsp::FilterDesign<float>::designIIRHighpassHighOrderButterworthMethod (10000.0f, rate, 8);
    std::vector<juce::dsp::IIR::Filter<float>> filters;
    for (auto& s : sections)
        filters.emplace_back (s);

    std::vector<double> energy ((size_t) (length - offset) / 128, 0.0);
    for (int n = 0; n < offset + (int) energy.size() * 128; ++n)
    {
        float x = audio.getSample (ch, n);
        for (auto& f : filters)
            x = f.processSample (x);
        if (n >= offset)
            energy[(size_t) (n - offset) / 128] += (double) x * x;
    }
    return energy;
}
} // namespace

TEST (HostRenderModes, WithoutTapeTheBinaryPlaysWhatTheProcessorPlaysBitForBit)
{
    const Workspace w;
    std::vector<juce::StringArray> cases {
        { "highCutFreq=500" },
        { "lowCutFreq=400" },
        { "outputHpf=300", "outputLpf=2000" },
        { "--preset", "Factory/Pump It", "lowCutFreq=150", "highCutFreq=3000", "outputLpf=9000" },
    };
    for (const auto& preset : PresetManager::factoryPresetFileNames())
        if (tapeAmountOf (preset) == 0.0f)
            cases.push_back (presetSetting (preset));

    ASSERT_GE (cases.size(), 10u);
    for (const auto& settings : cases)
        EXPECT_TRUE (sameBits (w.render (true, settings), w.render (false, settings))) << settings.joinIntoString (" ");
}

// TAPE's drift is random, so renders with it differ slightly from run to run
// in either mode; the start must still sound the same and not click.
TEST (HostRenderModes, WithTapeTheBinaryStartsLikeTheProcessorWithoutAClick)
{
    const Workspace w;
    int presetsWithTape = 0;
    for (const auto& preset : PresetManager::factoryPresetFileNames())
    {
        if (tapeAmountOf (preset) == 0.0f)
            continue;
        ++presetsWithTape;
        const auto settings = presetSetting (preset);
        const auto plugIn = w.render (true, settings);
        const auto direct = w.render (false, settings);
        for (int ch = 0; ch < 2; ++ch)
        {
            SCOPED_TRACE (preset + ", channel " + juce::String (ch));
            EXPECT_NEAR (rmsDb (plugIn, ch, 0, blockSize), rmsDb (direct, ch, 0, blockSize), 0.5)
                << "first block's level";

            // The window centred on the first block boundary, against the
            // loudest window of the second half.
            const auto energy = highBandEnergy (plugIn, ch, blockSize - 64);
            const double settled = *std::max_element (energy.begin() + (long) energy.size() / 2, energy.end());
            EXPECT_LE (energy[0], settled)
                << "energy above 10 kHz at the first block boundary";
        }
    }
    EXPECT_GE (presetsWithTape, 5);
}

// A host starts playback from silence after its prepare and state restore;
// no setting may play anything into it.
TEST (HostRenderModes, SilenceStaysSilentFromTheFirstSampleInBothModes)
{
    const Workspace w;
    for (const auto& preset : PresetManager::factoryPresetFileNames())
        for (bool plugIn : { false, true })
        {
            const auto out = w.render (plugIn, presetSetting (preset), w.silence());
            ASSERT_EQ (out.getNumSamples(), length) << preset;
            EXPECT_LE (out.getMagnitude (0, length), 1.0e-6f) << preset << (plugIn ? " through the binary" : " direct")
                                                               << ": above -120 dBFS";
        }
}
