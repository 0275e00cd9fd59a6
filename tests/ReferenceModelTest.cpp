// Renders the processor's engine and the plain reference chain side by side and
// compares them sample by sample: every factory preset, and sweeps of each
// flavour, character mode, limiter mode and auto gain, with a change of the
// settings during the render so ramps, holds and gates are crossed too.

#include "BinaryData.h"
#include "ProcessorProbe.h"
#include "ResourceName.h"
#include "SanitizerBuild.h"
#include "reference/ReferenceChain.h"

#include <gtest/gtest.h>

namespace
{
/** The comparison is bit for bit. Where the notation leaves the grouping of
    a product open (0.3a², u^1.5) the model groups it as the engine does: one
    ulp of difference there is carried on by the low-frequency biquads, whose
    rounding noise in single precision reaches 1e-4 at the output, and a
    tolerance that wide would hide small faults. */
constexpr float tolerance = 0.0f;

constexpr juce::int64 driftSeed = 1234;

using Changes = std::vector<std::pair<const char*, float>>;

struct Case
{
    juce::String name;
    juce::String presetFile; // empty: start from the defaults
    Changes start, halfway;
};

void applyFactoryPreset (QelQuorlitharAudioProcessor& p, const juce::String& fileName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (toResourceName (fileName).toRawUTF8(), size);
    ASSERT_NE (data, nullptr) << fileName;
    const auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
    ASSERT_NE (xml, nullptr) << fileName;
    p.getParameterTree().replaceState (juce::ValueTree::fromXml (*xml));
}

void apply (QelQuorlitharAudioProcessor& p, const Changes& changes)
{
    for (const auto& [id, value] : changes)
        setPlain (p, id, value);
}

reference::Settings settingsOf (QelQuorlitharAudioProcessor& p)
{
    reference::Settings s;
    for (size_t i = 0; i < s.raw.size(); ++i)
        s.raw[i] = p.getParameterTree().getRawParameterValue (ParamIds::rawOrder[i])->load();
    return s;
}

struct Render
{
    juce::AudioBuffer<float> engine, model;
};

Render render (const Case& c, double rate, int blockSize, int channels, double seconds = 0.45)
{
    QelQuorlitharAudioProcessor p;
    useChannels (p, channels);
    if (c.presetFile.isNotEmpty())
        applyFactoryPreset (p, c.presetFile);
    apply (p, c.start);
    p.prepareToPlay (rate, blockSize);
    QelProcessorProbe::stopBuilder (p);
    QelProcessorProbe::engine (p).random.setSeed (driftSeed);

    reference::Chain chain;
    chain.prepare (rate, channels, blockSize, settingsOf (p));
    chain.seedDrift (driftSeed);

    // Long enough after the change for the FET and QUOR holds to run out.
    const int total = (int) (rate * seconds);
    const int changeAt = (int) (rate * 0.15);
    Render r;
    r.engine.setSize (channels, total);
    fillTestSignal (r.engine, 0, rate, 0.8f);
    r.model.makeCopyOf (r.engine);

    juce::MidiBuffer midi;
    for (int start = 0; start < total; start += blockSize)
    {
        if (start <= changeAt && start + blockSize > changeAt)
            apply (p, c.halfway);
        const int n = std::min (blockSize, total - start);
        QelProcessorProbe::builderPass (p);
        juce::AudioBuffer<float> block (r.engine.getArrayOfWritePointers(), channels, start, n);
        p.processBlock (block, midi);

        float* modelChannels[2] = { r.model.getWritePointer (0, start), channels > 1 ? r.model.getWritePointer (1, start) : nullptr };
        chain.processSubBlock (modelChannels, n, settingsOf (p));
    }
    return r;
}

/** The largest difference, and where it first went beyond the tolerance. */
juce::String compare (const Render& r, float& largest)
{
    largest = 0.0f;
    juce::String firstMiss;
    for (int ch = 0; ch < r.engine.getNumChannels(); ++ch)
        for (int n = 0; n < r.engine.getNumSamples(); ++n)
        {
            const float d = std::abs (r.engine.getSample (ch, n) - r.model.getSample (ch, n));
            if (! (d <= tolerance) && firstMiss.isEmpty())
                firstMiss << "channel " << ch << " sample " << n << ": engine " << r.engine.getSample (ch, n)
                          << ", model " << r.model.getSample (ch, n);
            largest = std::max (largest, d);
        }
    return firstMiss;
}

std::vector<Case> sweepCases()
{
    std::vector<Case> cases;
    for (const char* flavour : { "fetMix", "tubeMix", "tapeMix", "ureiMix", "sslMix", "neveMix" })
        for (float mode : { 0.0f, 1.0f, 2.0f })
            cases.push_back ({ juce::String (flavour) + " mode " + juce::String (mode), {},
                               { { flavour, 70.0f }, { "cleanMode", mode } },
                               { { flavour, 0.0f }, { "cleanMode", std::fmod (mode + 1.0f, 3.0f) } } });
    for (float limiter : { 0.0f, 1.0f, 2.0f })
        cases.push_back ({ "limiter " + juce::String (limiter), {},
                           { { "clipMode", limiter }, { "inputGain", 12.0f }, { "tubeMix", 60.0f } },
                           { { "clipMode", std::fmod (limiter + 2.0f, 3.0f) }, { "inputGain", 6.0f } } });
    for (float on : { 0.0f, 1.0f })
        cases.push_back ({ "auto gain " + juce::String (on), {},
                           { { "autoGainOn", on }, { "tapeMix", 80.0f }, { "fetMix", 40.0f }, { "inputGain", 4.0f } },
                           { { "autoGainOn", 1.0f - on }, { "inputGain", -3.0f }, { "toneTilt", 6.0f } } });
    cases.push_back ({ "tone, depth and filters", {},
                       { { "toneTilt", -9.0f }, { "depthGain", 10.0f }, { "lowCutFreq", 120.0f },
                         { "highCutFreq", 9000.0f }, { "outputHpf", 40.0f }, { "outputLpf", 12000.0f } },
                       { { "toneTilt", 12.0f }, { "clarityOn", 0.0f }, { "depthGain", -20.0f },
                         { "outputGain", -6.0f }, { "lowCutFreq", 30.0f }, { "outputLpf", 3000.0f } } });
    cases.push_back ({"cut filters moved far in one step", {}, {{"clipMode", 0.0f}, {"outputHpf", 20000.0f}}, {{"lowCutFreq", 3000.0f}, {"highCutFreq", 20.0f}, {"outputHpf", 10.0f}, {"outputLpf", 15.0f}}});
    cases.push_back ({ "bypass and global mix", {},
                       { { "neveMix", 80.0f }, { "globalMix", 60.0f } },
                       { { "bypassOn", 1.0f }, { "globalMix", 20.0f } } });
    return cases;
}

std::vector<Case> presetCases()
{
    std::vector<Case> cases;
    for (const auto& file : PresetManager::factoryPresetFileNames())
        cases.push_back ({ file, file, {}, { { "inputGain", 3.0f } } });
    return cases;
}

struct Grid
{
    std::vector<double> rates;
    std::vector<int> blockSizes, channelCounts;
    size_t caseStride = 1; // every case, or every n-th
};

void expectModelAgrees (const std::vector<Case>& cases, const Grid& grid)
{
    for (size_t i = 0; i < cases.size(); i += grid.caseStride)
        for (double rate : grid.rates)
            for (int blockSize : grid.blockSizes)
                for (int channels : grid.channelCounts)
                {
                    const auto& c = cases[i];
                    float largest = 0.0f;
                    const auto miss = compare (render (c, rate, blockSize, channels), largest);
                    EXPECT_TRUE (miss.isEmpty()) << c.name << " at " << rate << " Hz, blocks of " << blockSize << ", "
                                                 << channels << " channels: " << miss << " (largest difference "
                                                 << largest << ")";
                }
}

// Sanitizer builds, many times slower, render at the lower rate only, every
// second preset, and blocks of one sample for every second case, in stereo.
const std::vector<double> rates = sanitizerBuild ? std::vector<double> { 44100.0 } : std::vector<double> { 44100.0, 96000.0 };
const std::vector<int> singleSampleChannels = sanitizerBuild ? std::vector<int> { 2 } : std::vector<int> { 1, 2 };
const size_t sanitizerCaseStride = sanitizerBuild ? 2 : 1;
} // namespace

TEST (ReferenceModel, FactoryPresetsAgreeWithTheModel)
{
    expectModelAgrees (presetCases(), { rates, { 1, 64, 4096 }, { 2 }, sanitizerCaseStride });
}

TEST (ReferenceModel, SweepsAgreeWithTheModel)
{
    expectModelAgrees (sweepCases(), { rates, { 64, 4096 }, { 1, 2 } });
}

TEST (ReferenceModel, SingleSampleBlocksAgreeWithTheModel)
{
    // A cut filter moving in blocks of one sample is redesigned at every
    // sample, in the engine and in the model alike.
    expectModelAgrees (sweepCases(), { rates, { 1 }, singleSampleChannels, sanitizerCaseStride });
}

// Low cutoffs at high rates, where single-precision designs used to put a pole
// on or outside the unit circle: with the limiter off the output grew without
// bound within seconds, in the model as well. The tape and warmth bass bumps
// are stored from their exact designs there too.
TEST (ReferenceModel, LowCutoffsAtHighRatesStayBoundedAndAgreeWithTheModel)
{
    const struct
    {
        double rate;
        Changes settings;
    } cases[] = {
        { 192000.0, {} },
        { 220000.0, {} },
        { 352800.0, { { "lowCutFreq", 16.0f } } },
        { 384000.0, { { "outputHpf", 20.0f } } },
        { 192000.0, { { "outputLpf", 10.0f }, { "lowCutFreq", 20.0f }, { "outputHpf", 20.0f } } },
        { 192000.0, { { "tapeMix", 50.0f }, { "neveMix", 30.0f } } },
    };
    // Sanitizer builds, many times slower, render the first two seconds.
    constexpr double seconds = sanitizerBuild ? 2.0 : 10.0;
    for (const auto& [rate, settings] : cases)
    {
        SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String ((int) settings.size()) + " settings changed");
        Case c { "low cutoffs", {}, settings, {} };
        c.start.push_back ({ "clipMode", 0.0f });
        const auto r = render (c, rate, 512, 2, seconds);
        float largest = 0.0f;
        EXPECT_EQ (compare (r, largest), juce::String());
        EXPECT_LT (r.engine.getMagnitude (0, r.engine.getNumSamples()), 4.0f);
    }
}
