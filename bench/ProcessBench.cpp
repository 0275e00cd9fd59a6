// Measures processBlock at 48 kHz stereo and prints one line per case:
// "<case>: <N>x realtime", N = audio seconds processed per CPU second.

#include "QelQuorlitharAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr double rate = 48000.0;

struct Setting
{
    const char* id;
    float value;
};

const std::vector<Setting> allFlavours { { "fetMix", 50.0f }, { "tubeMix", 50.0f }, { "tapeMix", 50.0f },
                                         { "ureiMix", 50.0f }, { "sslMix", 50.0f }, { "neveMix", 50.0f },
                                         { "autoGainOn", 1.0f }, { "clipMode", 2.0f }, { "cleanMode", 1.0f } };

std::vector<Setting> allFlavoursClean()
{
    auto s = allFlavours;
    s.back().value = 2.0f;
    return s;
}

/** Two slightly detuned sines with a little noise, the same on every run. */
void fillSource (juce::AudioBuffer<float>& source)
{
    juce::Random random (1234);
    for (int ch = 0; ch < 2; ++ch)
        for (int n = 0; n < source.getNumSamples(); ++n)
            source.setSample (ch, n, 0.5f * std::sin ((float) n * 0.031f * (1.0f + 0.1f * (float) ch)) + 0.1f * (random.nextFloat() - 0.5f));
}

void apply (QelQuorlitharAudioProcessor& p, const std::vector<Setting>& settings)
{
    for (const auto& s : settings)
    {
        auto* param = p.getParameterTree().getParameter (s.id);
        param->setValueNotifyingHost (param->convertTo0to1 (s.value));
    }
}

/** processBlock over the source in blocks of the benchmark's size. With
    automation, the next of its settings is applied every 16 blocks, as a host's
    automation does while audio plays: the audio thread then posts, adopts and
    hands back bundles while the builder thread designs them. spike, when not 0,
    replaces the middle sample of every block on both channels. */
void runProcessBlock (benchmark::State& state, const std::vector<Setting>& settings,
                      const std::vector<std::vector<Setting>>& automation = {}, float spike = 0.0f)
{
    const int blockSize = (int) state.range (0);
    QelQuorlitharAudioProcessor p;
    apply (p, settings);
    p.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> source (2, blockSize * 64), block (2, blockSize);
    fillSource (source);
    if (spike != 0.0f)
        for (int ch = 0; ch < 2; ++ch)
            for (int n = blockSize / 2; n < source.getNumSamples(); n += blockSize)
                source.setSample (ch, n, spike);

    juce::MidiBuffer midi;
    int position = 0;
    size_t blocks = 0;
    for (auto _ : state)
    {
        if (! automation.empty() && blocks % 16 == 0)
            apply (p, automation[(blocks / 16) % automation.size()]);
        ++blocks;
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, source, ch, position * blockSize, blockSize);
        p.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        position = (position + 1) % 64;
    }
    state.counters["realtime"] = benchmark::Counter ((double) blockSize / rate, benchmark::Counter::kIsIterationInvariantRate);
}

/** The four cut filters jumping between open and closed across their range. */
const std::vector<std::vector<Setting>> cutFilterJumps {
    { { "lowCutFreq", 10.0f }, { "highCutFreq", 20000.0f }, { "outputHpf", 10.0f }, { "outputLpf", 20000.0f } },
    { { "lowCutFreq", 400.0f }, { "highCutFreq", 900.0f }, { "outputHpf", 200.0f }, { "outputLpf", 20.0f } }
};

/** A fixed yardstick measured in the same run: 30 of the framework's biquad
    low-passes in series per channel, so the chain's speed can be read as a
    ratio on a busy machine. */
void runReferenceBiquads (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    constexpr int numFilters = 30;
    std::vector<juce::dsp::IIR::Filter<float>> filters;
    for (int i = 0; i < 2 * numFilters; ++i)
        filters.emplace_back (juce::dsp::IIR::Coefficients<float>::makeLowPass (rate, 2000.0 + 500.0 * (i % numFilters), 0.707f));

    juce::AudioBuffer<float> source (2, blockSize * 64), block (2, blockSize);
    fillSource (source);
    int position = 0;
    for (auto _ : state)
    {
        const juce::ScopedNoDenormals noDenormals; // as processBlock runs
        for (int ch = 0; ch < 2; ++ch)
        {
            block.copyFrom (ch, 0, source, ch, position * blockSize, blockSize);
            float* x = block.getWritePointer (ch);
            juce::dsp::AudioBlock<float> audio (&x, 1, (size_t) blockSize);
            for (int i = 0; i < numFilters; ++i)
                filters[(size_t) (ch * numFilters + i)].process (juce::dsp::ProcessContextReplacing<float> (audio));
        }
        benchmark::DoNotOptimize (block.getReadPointer (0));
        position = (position + 1) % 64;
    }
    state.counters["realtime"] = benchmark::Counter ((double) blockSize / rate, benchmark::Counter::kIsIterationInvariantRate);
}

/** Prints the summary line of each case after the usual table. */
class RealtimeReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (auto it = run.counters.find ("realtime"); it != run.counters.end())
                lines.push_back (run.benchmark_name() + ": " + std::to_string ((int) std::lround (it->second.value)) + "x realtime");
    }

    std::vector<std::string> lines;
};
} // namespace

BENCHMARK (runReferenceBiquads)->Arg (512)->Name ("reference-30-biquads");
BENCHMARK_CAPTURE (runProcessBlock, default, std::vector<Setting> {})->Arg (64)->Arg (512)->Name ("default");
BENCHMARK_CAPTURE (runProcessBlock, all_flavours, allFlavours)->Arg (64)->Arg (512)->Name ("all-flavours");
BENCHMARK_CAPTURE (runProcessBlock, all_flavours_clean, allFlavoursClean())->Arg (64)->Arg (512)->Name ("all-flavours-clean");
BENCHMARK_CAPTURE (runProcessBlock, automated_cut_filters, std::vector<Setting> {}, cutFilterJumps)->Arg (64)->Arg (512)->Name ("automated-cut-filters");
BENCHMARK_CAPTURE (runProcessBlock, huge_samples, allFlavours, std::vector<std::vector<Setting>> {}, 1.0e10f)->Arg (64)->Arg (512)->Name ("all-flavours-1e10-per-block");

int main (int argc, char** argv)
{
    // The processor's preset store writes below HOME; keep the benchmark's
    // files out of the user's real folders.
    char folder[] = "/tmp/quor-bench-home-XXXXXX";
    if (::mkdtemp (folder) != nullptr)
    {
        ::setenv ("HOME", folder, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RealtimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    for (const auto& line : reporter.lines)
        std::printf ("%s\n", line.c_str());
    juce::File (folder).deleteRecursively();
    return 0;
}
