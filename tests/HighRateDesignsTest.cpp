// Above 96 kHz the high- and low-passes with low cutoffs and the low peaks are
// stored as close to their settings as single precision allows: the margin
// 1 + a1 + a2 at the nearest storable step, the setting's Q, no gain at DC for
// a high-pass and exactly unit gain there for a low-pass or a peak. So the
// factory presets at a high rate sound as they do at 48 kHz. At 96 kHz and
// below the designs are the framework's own.

#include "FactoryPresets.h"
#include "GainTable.h"
#include "ProcessorProbe.h"
#include "SanitizerBuild.h"
#include "dsp/CoefficientDesigns.h"
#include "dsp/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <tuple>

namespace
{
constexpr double highRates[] = { 128000.0, 176400.0, 192000.0, 352800.0, 384000.0 };
constexpr float butterworthQ = 0.707f;

struct PassCheck
{
    int failures = 0;
    std::string firstFailure;

    void fail (const std::string& what, double rate, float hz, const char* filter)
    {
        if (failures++ == 0)
            firstFailure = std::string (filter) + " at " + std::to_string (rate) + " Hz, setting "
                           + std::to_string (hz) + " Hz: " + what;
    }

    /** A stored high- or low-pass (b0 b1 b2 a1 a2) of a Butterworth setting. */
    void check (const IirCoefficients& design, double rate, float hz, bool lowPass, const char* filter)
    {
        const auto& c = design.coefficients;
        const double b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];

        // The margin of the exact design, to the nearest positive step of 2^-24.
        const long double t = std::tan (3.14159265358979323846264338327950288L * hz / rate);
        const long double q = butterworthQ;
        const long double exact = 4.0L * t * t / (1.0L + t / q + t * t);
        const double step = std::ldexp (1.0, -24);
        const double wanted = std::max (1.0, (double) std::round (exact / step)) * step;
        const double margin = 1.0 + a1 + a2;
        if (margin != wanted)
            return fail ("margin " + std::to_string (margin / step) + " steps, not " + std::to_string (wanted / step), rate, hz, filter);

        const double dc = b0 + b1 + b2;
        if (lowPass ? dc != margin : dc != 0.0)
            return fail ("gain at DC " + std::to_string (dc / margin), rate, hz, filter);

        // The stored poles' own Q: 1 - a1 + a2 = 4 / (1 + t/Q + t^2).
        const double sum = 1.0 - a1 + a2;
        const double storedQ = std::sqrt (margin / sum) / (2.0 * (1.0 - a2) / sum);
        if (std::abs (storedQ / butterworthQ - 1.0) > 1.0e-3)
            return fail ("Q " + std::to_string (storedQ), rate, hz, filter);

        const double peakDb = peakGainDb (b0, b1, b2, a1, a2, rate, hz);
        if (peakDb > 0.1)
            return fail ("peak of " + std::to_string (peakDb) + " dB", rate, hz, filter);
    }

    /** The largest gain from a quarter of the cutoff to 16 times it. */
    static double peakGainDb (double b0, double b1, double b2, double a1, double a2, double rate, double hz)
    {
        double peak = 0.0;
        for (int i = 0; i <= 48; ++i)
        {
            const double f = std::min (0.49 * rate, hz / 4.0 * std::pow (64.0, i / 48.0));
            const auto z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * f / rate);
            const auto z2 = z1 * z1;
            peak = std::max (peak, std::abs ((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2)));
        }
        return 20.0 * std::log10 (peak);
    }
};

/** The builder's designs with all four cut filters at one frequency. */
std::array<IirCoefficients::Ptr, numBundleSlots> bundleWithCutsAt (double rate, float hz)
{
    return designCoefficientBundle ({ (float) rate, hz, hz, hz, hz, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, butterworthQ });
}

constexpr int sweepStride = sanitizerBuild ? 7 : 1; // sanitizer builds take every seventh setting
} // namespace

TEST (HighRateDesigns, EveryCutFilterIsStoredAtTheNearestStepWithItsQ)
{
    PassCheck check;
    for (double rate : highRates)
        for (int step = 0; step <= 19000; step += sweepStride)
        {
            const auto hz = (float) (10.0 + 0.01 * step);
            const auto designs = bundleWithCutsAt (rate, hz);
            check.check (*designs[0], rate, hz, false, "Input HPF");
            check.check (*designs[1], rate, hz, true, "Input LPF");
            check.check (*designs[2], rate, hz, false, "Output HPF");
            check.check (*designs[3], rate, hz, true, "Output LPF");
        }
    EXPECT_EQ (check.failures, 0) << check.firstFailure;
}

TEST (HighRateDesigns, TheFixedLowFiltersAreStoredTheSameWay)
{
    PassCheck check;
    FilterBank bank;
    Limiter limiter;
    for (double rate : highRates)
    {
        bank.prepare (1, rate, 10.0f, 10.0f);
        check.check (*bank.dcBlocker[0].coefficients, rate, 15.0f, false, "DC blocker");
        check.check (*bank.fetHighPass[0].coefficients, rate, 15.0f, false, "FET high-pass");
        check.check (*bank.tapeDetectorHighPass.coefficients, rate, 90.0f, false, "tape detector");
        check.check (*bank.tapeBandSplit[0].coefficients, rate, 700.0f, false, "band split");
        check.check (*bank.outputHighPass[0].coefficients, rate, 10.0f, false, "prepared output HPF");
        check.check (*bank.outputLowPass[0].coefficients, rate, 10.0f, true, "prepared output LPF");
        check.check (*bundleWithCutsAt (rate, 10.0f)[10], rate, 700.0f, false, "band split (bundle)");
        limiter.prepare (1, rate);
        for (auto [clipMode, hz] : { std::pair { 1, 80.0f }, std::pair { 2, 45.0f } })
        {
            limiter.installSettings (clipMode, bank);
            check.check (*bank.limiterDetectorHighPass[0].coefficients, rate, hz, false, "limiter detector");
        }
    }
    EXPECT_EQ (check.failures, 0) << check.firstFailure;
}

namespace
{
/** A low peak of the builder's bundle, and how its gain follows an amount. */
struct LowPeak
{
    const char* name;
    size_t slot;
    float hz, q, amountForFullGain, fullGainDb;

    float gainDb (float amount) const { return fullGainDb * juce::jlimit (0.0f, 1.0f, amount / amountForFullGain); }

    IirCoefficients::Ptr design (double rate, float amount) const
    {
        const bool tape = slot == 6;
        return designCoefficientBundle ({ (float) rate, 10.0f, 20000.0f, 10.0f, 20000.0f, 0.0f, tape ? amount : 0.0f,
                                          0.0f, 0.0f, tape ? 0.0f : amount, butterworthQ })[slot];
    }
};

const LowPeak lowPeaks[] = { { "tape head bump", 6, 50.0f, 1.0f, 0.5f, 4.0f },
                             { "warmth low bump", 15, 35.0f, 0.6f, 0.3f, 2.0f } };

/** The gain in dB of b0 b1 b2 a1 a2 (a0 = 1) at hz. */
double responseDb (const double (&c)[5], double rate, double hz)
{
    const auto z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * hz / rate);
    const auto z2 = z1 * z1;
    return 20.0 * std::log10 (std::abs ((c[0] + c[1] * z1 + c[2] * z2) / (1.0 + c[3] * z1 + c[4] * z2)));
}
} // namespace

// Above 96 kHz the framework's single-precision peaks at 35 and 50 Hz stray
// from 10 Hz up by as much as 2.1 dB (tape) and 3.6 dB (warmth) at 384 kHz.
TEST (HighRateDesigns, TheLowPeaksAreStoredFromTheExactDesignWithUnitGainAtDC)
{
    const double step = std::ldexp (1.0, -24);
    for (const auto& peak : lowPeaks)
        for (double rate : highRates)
        {
            int failures = 0;
            double worstDb = 0.0;
            for (int i = 0; i <= 200; ++i)
            {
                const float amount = peak.amountForFullGain * (float) i / 200.0f;
                const auto stored = peak.design (rate, amount);
                const auto& s = stored->coefficients;
                const double c[5] = { s[0], s[1], s[2], s[3], s[4] };
                const auto exact = juce::dsp::IIR::ArrayCoefficients<double>::makePeakFilter (
                    rate, peak.hz, peak.q, dbToGain (peak.gainDb (amount)));
                const double e[5] = { exact[0] / exact[3], exact[1] / exact[3], exact[2] / exact[3], exact[4] / exact[3],
                                      exact[5] / exact[3] };

                const double margin = 1.0 + c[3] + c[4];
                const double wanted = std::max (1.0, std::round ((1.0 + e[3] + e[4]) / step)) * step;
                failures += margin != wanted || c[0] + c[1] + c[2] != margin;
                for (double hz = 10.0; hz < 0.45 * rate; hz *= std::pow (2.0, 1.0 / 24.0))
                    worstDb = std::max (worstDb, std::abs (responseDb (c, rate, hz) - responseDb (e, rate, hz)));
            }
            EXPECT_EQ (failures, 0) << peak.name << " at " << rate << " Hz: margins off the nearest step or gains at DC not 1";
            EXPECT_LE (worstDb, 0.1) << peak.name << " at " << rate << " Hz";
        }
}

// The framework's single-precision 90 Hz depth shelves (+/-24 dB) stray from
// the exact design by as much as 3.5 dB at 20 Hz at 384 kHz. Stored, their
// gain at DC is the nearest step of the gain times the margin.
TEST (HighRateDesigns, TheDepthShelvesAreStoredFromTheExactDesign)
{
    const double step = std::ldexp (1.0, -24);
    for (double rate : highRates)
    {
        FilterBank bank;
        bank.prepare (1, rate, 10.0f, 20000.0f);
        for (auto [name, filters, gainDb] : { std::tuple { "depth boost", &bank.depthBoost, 24.0f },
                                              std::tuple { "depth cut", &bank.depthCut, -24.0f } })
        {
            const double gain = dbToGain (gainDb);
            const auto& s = (*filters)[0].coefficients->coefficients;
            const double c[5] = { s[0], s[1], s[2], s[3], s[4] };
            const auto exact = juce::dsp::IIR::ArrayCoefficients<double>::makeLowShelf (rate, 90.0, 0.707, gain);
            const double e[5] = { exact[0] / exact[3], exact[1] / exact[3], exact[2] / exact[3], exact[4] / exact[3],
                                  exact[5] / exact[3] };

            const double margin = 1.0 + c[3] + c[4];
            EXPECT_EQ (margin, std::max (1.0, std::round ((1.0 + e[3] + e[4]) / step)) * step) << name << " at " << rate;
            EXPECT_EQ (c[0] + c[1] + c[2], std::round (gain * margin / step) * step) << name << " at " << rate;
            // The gain at DC can only be the nearest step: at the highest rates
            // the cut's gain times the margin is some ten steps, so the step
            // alone may cost up to 0.17 dB there. Beyond that, 0.1 dB.
            const double dcStepDb = std::abs (20.0 * std::log10 ((c[0] + c[1] + c[2]) / (gain * margin)));
            double worstDb = 0.0;
            for (double hz = 10.0; hz < 0.45 * rate; hz *= std::pow (2.0, 1.0 / 24.0))
                worstDb = std::max (worstDb, std::abs (responseDb (c, rate, hz) - responseDb (e, rate, hz)));
            EXPECT_LE (worstDb, 0.1 + dcStepDb) << name << " at " << rate << " Hz";
        }
    }
}

TEST (HighRateDesigns, UpTo96kHzThePassesAndLowPeaksAreTheFrameworksOwn)
{
    using Framework = juce::dsp::IIR::ArrayCoefficients<float>;
    int differing = 0;
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0 })
    {
        for (int step = 0; step <= 19000; step += sweepStride)
        {
            const auto hz = (float) (10.0 + 0.01 * step);
            differing += StableArrayDesigns::makeHighPass (rate, hz, butterworthQ) != Framework::makeHighPass (rate, hz, butterworthQ);
            differing += StableArrayDesigns::makeLowPass (rate, hz, butterworthQ) != Framework::makeLowPass (rate, hz, butterworthQ);
        }
        for (const auto& peak : lowPeaks)
            for (int i = 0; i <= 200; ++i)
            {
                const float amount = peak.amountForFullGain * (float) i / 200.0f;
                const IirCoefficients framework (Framework::makePeakFilter (rate, peak.hz, peak.q, dbToGain (peak.gainDb (amount))));
                differing += peak.design (rate, amount)->coefficients != framework.coefficients;
            }
    }
    EXPECT_EQ (differing, 0);
}

namespace
{
constexpr juce::int64 driftSeed = 1234;

/** seconds of a sum of sines (amplitude each) at rate through p with the
    limiter off and the tape drift seeded, with every post built before the next
    block. */
juce::AudioBuffer<float> renderTones (QelQuorlitharAudioProcessor& p, double rate, const std::vector<double>& tones,
                                      double amplitude, double seconds = 1.5)
{
    setPlain (p, "clipMode", 0.0f);
    p.prepareToPlay (rate, 512);
    QelProcessorProbe::engine (p).random.setSeed (driftSeed);
    const int length = (int) std::lround (seconds * rate);
    juce::AudioBuffer<float> buffer (2, length);
    for (int n = 0; n < length; ++n)
    {
        double x = 0.0;
        for (double hz : tones)
            x += amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * hz * n / rate);
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, n, (float) x);
    }
    processWithPromptBuilder (p, buffer, 512);
    return buffer;
}

/** The level in dB of the tone of hz in channel 0 over the last window samples,
    which hold whole cycles of it. */
double toneLevelDb (const juce::AudioBuffer<float>& output, double rate, double hz, int window)
{
    const double w = 2.0 * juce::MathConstants<double>::pi * hz / rate;
    const int length = output.getNumSamples();
    std::complex<double> sum;
    for (int n = length - window; n < length; ++n)
        sum += (double) output.getSample (0, n) * std::polar (1.0, -w * n);
    return 20.0 * std::log10 (2.0 * std::abs (sum) / window);
}

/** The level in dB of a 0.25 sine of hz through the default settings (limiter
    off), measured at its own frequency over whole cycles of the last half second. */
double defaultChainLevelDb (double rate, double hz)
{
    QelQuorlitharAudioProcessor p;
    const auto output = renderTones (p, rate, { hz }, 0.25);
    return toneLevelDb (output, rate, hz, (int) std::lround (std::floor (0.5 * hz) * rate / hz));
}
} // namespace

TEST (HighRateDesigns, TheDefaultSoundMatchesItsSoundAt48kHz)
{
    // At the two highest rates the 10 Hz high-passes can only be stored from
    // about 13.7 and 14.9 Hz, which tells below 40 Hz.
    // Sanitizer builds, many times slower, take every second tone.
    const double tones[] = { 20.0, 25.0, 31.5, 40.0, 50.0, 80.0, 200.0, 1000.0, 5000.0 };
    for (size_t t = 0; t < std::size (tones); t += sanitizerBuild ? 2 : 1)
    {
        const double hz = tones[t];
        const double at48k = defaultChainLevelDb (48000.0, hz);
        for (double rate : highRates)
        {
            if (hz < (rate > 200000.0 ? 40.0 : 20.0))
                continue;
            EXPECT_NEAR (defaultChainLevelDb (rate, hz), at48k, 0.3) << hz << " Hz at " << rate << " Hz";
        }
    }
}

namespace
{
/** Tones from 20 Hz to 1 kHz, three or four a render, so that the saturation's
    products stay small: in each group none is a low harmonic of another or a
    sum or difference of two others (nor 2a +- b). All are even, so half a
    second holds whole cycles of each. Through many tones at once the products
    of the saturation, which differ with the rate above 1 kHz, land on the
    tones and move them by up to half a decibel. */
const std::vector<std::vector<double>> presetToneGroups { { 20, 64, 250, 400 }, { 32, 100, 630 }, { 42, 160, 1000 } };

constexpr double presetToneAmplitude = 0.05;

/** The input high-pass cutoff a factory preset sets. */
double presetLowCutHz (const juce::String& preset)
{
    QelQuorlitharAudioProcessor p;
    applyFactoryPreset (p, preset);
    const auto* param = p.getParameterTree().getParameter ("lowCutFreq");
    return param->convertFrom0to1 (param->getValue());
}

/** The level in dB of each tone of group at presetToneAmplitude through a
    factory preset (limiter off, drift seeded) over the last half second. */
std::vector<double> presetLevelsDb (const juce::String& preset, double rate, const std::vector<double>& group)
{
    QelQuorlitharAudioProcessor p;
    applyFactoryPreset (p, preset);
    const auto output = renderTones (p, rate, group, presetToneAmplitude, 0.625);
    std::vector<double> levels;
    for (double hz : group)
        levels.push_back (toneLevelDb (output, rate, hz, (int) std::lround (0.5 * rate)));
    return levels;
}
} // namespace

// Above 1 kHz the renders differ from 48 kHz by design (the anti-alias and
// high-frequency designs follow the rate). At the two highest rates the 10 Hz
// high-passes can only be stored from about 13.7 and 14.9 Hz, which tells
// below 40 Hz. A tone more than 2.5 octaves under the preset's own input
// high-pass (30 dB down) is left out: there the saturation's products of the
// other tones outweigh it.
TEST (HighRateDesigns, EveryFactoryPresetMatchesItsSoundAt48kHzUpTo1kHz)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Many times slower: three presets with tape and warmth, two rates.
    const juce::StringArray presets { "El Puncho.qel", "Mix Bus Light Push.qel", "Tape Crunch.qel" };
    const double rates[] = { 192000.0, 384000.0 };
#else
    const auto& presets = PresetManager::factoryPresetFileNames();
    const auto& rates = highRates;
#endif
    for (const auto& preset : presets)
    {
        const double lowCutHz = presetLowCutHz (preset);
        // An input high-pass above 15 Hz is stored at its nearest step, which
        // can put its cutoff a little off the setting: a 20 Hz tone on its
        // slope then moves by up to 0.4 dB (at 176.4 kHz), so it is left out.
        const double lowestHz = std::max (lowCutHz / std::pow (2.0, 2.5), lowCutHz > 15.0 ? 21.0 : 0.0);
        for (const auto& group : presetToneGroups)
        {
            const auto at48k = presetLevelsDb (preset, 48000.0, group);
            for (double rate : rates)
            {
                const auto levels = presetLevelsDb (preset, rate, group);
                for (size_t i = 0; i < group.size(); ++i)
                {
                    if (group[i] >= std::max (lowestHz, rate > 200000.0 ? 40.0 : 20.0))
                    {
                        EXPECT_NEAR (levels[i], at48k[i], 0.3) << preset << ", " << group[i] << " Hz at " << rate << " Hz";
                    }
                }
            }
        }
    }
}
