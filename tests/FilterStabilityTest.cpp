// The stored filter designs keep their poles strictly inside the unit circle at
// every sample rate, the low cutoffs at high rates included, where single
// precision used to round them onto or outside it; and the designs that were
// stable all along, which are all of them at the common rates, are unchanged.

#include "AudioFingerprint.h"
#include "ProcessorProbe.h"
#include "SanitizerBuild.h"
#include "dsp/CoefficientDesigns.h"
#include "dsp/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Settings = std::vector<std::pair<const char*, float>>;

/** The largest pole radius of a stored second-order design (b0 b1 b2 a1 a2). */
double largestPoleRadius (double a1, double a2)
{
    const double discriminant = a1 * a1 - 4.0 * a2;
    if (discriminant < 0.0)
        return std::sqrt (a2); // a complex pair: |p|^2 = a2
    const double root = std::sqrt (discriminant);
    return std::max (std::abs (-a1 + root), std::abs (-a1 - root)) / 2.0;
}

/** Collects the designs that fail, naming the first. */
struct StabilityCheck
{
    int failures = 0;
    juce::String firstFailure;

    /** slot: the bundle slot the design is for, or -1 for a named filter. */
    void check (const IirCoefficients& design, double rate, float hz, const char* filter, int slot = -1)
    {
        const auto& c = design.coefficients;
        bool stable = c.size() == 5;
        double margin = 0.0, radius = 0.0;
        if (stable)
        {
            margin = 1.0 + (double) c[3] + (double) c[4];
            radius = largestPoleRadius (c[3], c[4]);
            stable = margin > 0.0 && radius < 1.0;
        }
        if (! stable && failures++ == 0)
            firstFailure = juce::String (filter) + (slot >= 0 ? " " + juce::String (slot) : juce::String()) + " at "
                           + juce::String (rate) + " Hz, cutoff " + juce::String (hz) + ": stored margin "
                           + juce::String (margin) + ", largest pole radius " + juce::String (radius, 12);
    }

    void checkBank (FilterBank& bank, double rate, float hz)
    {
        const auto slots = bank.bundleTargets();
        for (size_t slot = 0; slot < slots.size(); ++slot)
            check (*(*slots[slot])[0].coefficients, rate, hz, "prepare-time design of bundle slot", (int) slot);
        const std::pair<const FilterArray FilterBank::*, const char*> fixed[] = {
            { &FilterBank::tiltLowShelfCut, "tilt low-shelf cut" }, { &FilterBank::tiltHighShelfBoost, "tilt high-shelf boost" },
            { &FilterBank::tiltLowShelfBoost, "tilt low-shelf boost" }, { &FilterBank::tiltHighShelfCut, "tilt high-shelf cut" },
            { &FilterBank::clarityBoost, "clarity boost" }, { &FilterBank::clarityCut, "clarity cut" },
            { &FilterBank::dcBlocker, "DC blocker" }, { &FilterBank::tapeLowBump, "tape low bump" },
            { &FilterBank::limiterDetectorHighPass, "limiter detector" }, { &FilterBank::depthBoost, "depth boost" },
            { &FilterBank::depthCut, "depth cut" }, { &FilterBank::fetHighPass, "FET high-pass" },
        };
        for (const auto& [filters, name] : fixed)
            check (*(bank.*filters)[0].coefficients, rate, hz, name);
        check (*bank.tapeDetectorHighPass.coefficients, rate, hz, "tape detector high-pass");
    }

    void checkBundle (const std::array<IirCoefficients::Ptr, numBundleSlots>& designs, double rate, float hz)
    {
        for (size_t slot = 0; slot < designs.size(); ++slot)
            check (*designs[slot], rate, hz, "bundle slot", (int) slot);
    }
};

/** The builder's designs with all four cut filters at one frequency. */
std::array<IirCoefficients::Ptr, numBundleSlots> bundleWithCutsAt (double rate, float hz, float amount)
{
    return designCoefficientBundle ({(float) rate, hz, hz, hz, hz, amount, amount, amount, amount, amount, 0.707f});
}
} // namespace

TEST (FilterStability, EveryStoredDesignIsStableAtEveryWholeHertzRate)
{
    // The cut filters at their lowest cutoff, where the margin is smallest;
    // the fixed 15 Hz designs and every other design come along. Sanitizer
    // builds, many times slower, take every seventh rate.
    constexpr int rateStep = sanitizerBuild ? 7 : 1;
    FilterBank bank;
    Limiter limiter;
    StabilityCheck check;
    for (int rate = 8000; rate <= 384000; rate += rateStep)
    {
        check.checkBundle (bundleWithCutsAt (rate, 10.0f, 0.0f), rate, 10.0f);
        check.checkBundle (bundleWithCutsAt (rate, 10.0f, 1.0f), rate, 10.0f);
        bank.prepare (1, rate, 10.0f, 10.0f);
        for (int clipMode : { 1, 2 })
        {
            limiter.prepare (1, rate);
            limiter.installSettings (clipMode, bank);
            check.checkBank (bank, rate, 10.0f);
        }
    }
    EXPECT_EQ (check.failures, 0) << check.firstFailure;
}

TEST (FilterStability, CutFiltersAreStableAtEveryCutoffAtHighRates)
{
    // Smoothed cutoffs pass through fractions of a hertz, and the margins
    // single precision got wrong lie at fractions too.
    FilterBank bank;
    StabilityCheck check;
    for (double rate : { 176400.0, 192000.0, 352800.0, 384000.0 })
        for (int step = 0; step <= 19000; ++step)
        {
            const auto hz = (float) (10.0 + 0.01 * step);
            check.checkBundle (bundleWithCutsAt (rate, hz, 0.0f), rate, hz);
            bank.prepare (1, rate, hz, hz);
            check.check (*bank.outputHighPass[0].coefficients, rate, hz, "prepare-time output high-pass");
            check.check (*bank.outputLowPass[0].coefficients, rate, hz, "prepare-time output low-pass");
        }
    EXPECT_EQ (check.failures, 0) << check.firstFailure;
}

TEST (FilterStability, ALowPassRedesignedForStabilityPassesDcUnchanged)
{
    // At 192 kHz single precision puts the 10 Hz low-pass's pole outside the
    // unit circle, so this design is the one made in double precision.
    const auto design = StableArrayDesigns::makeLowPass (192000.0, 10.0f, 0.707f);
    const auto framework = juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (192000.0, 10.0f, 0.707f);
    ASSERT_LE (1.0 + framework[4] + framework[5], 0.0);
    const double numerator = (double) design[0] + design[1] + design[2];
    EXPECT_EQ (numerator, 1.0 + design[4] + design[5]);
    EXPECT_GT (numerator, 0.0);
}

TEST (FilterStability, AMinuteAtTheHighestRateKeepsNoOffset)
{
    // The 15 Hz DC blocker's stored margin used to be exactly 0 at 384 kHz: a
    // pole on z = 1 let its rounding errors add up into a wandering offset.
    constexpr double rate = 384000.0;
    QelQuorlitharAudioProcessor p;
    setPlain (p, "clipMode", 0.0f);
    p.prepareToPlay (rate, 512);
    buildCoefficientsNow (p);
    QelProcessorProbe::engine (p).random.setSeed (5);

    // Sanitizer builds, many times slower, play the first quarter of it.
    const int seconds = sanitizerBuild ? 15 : 60;
    juce::AudioBuffer<float> second (2, (int) rate);
    for (int s = 0; s < seconds; ++s)
    {
        fillTestSignal (second, s * (int) rate, rate);
        processInBlocks (p, second, 512);
    }
    for (int ch = 0; ch < 2; ++ch)
    {
        double sum = 0.0;
        for (int n = 0; n < second.getNumSamples(); ++n)
            sum += second.getSample (ch, n);
        EXPECT_LT (std::abs (sum / second.getNumSamples()), 1.0e-3) << "channel " << ch;
    }
}

TEST (FilterStability, SteadyRendersAtCommonRatesKeepTheirBits)
{
    // Hashes of renders made before the high-rate designs were made stable:
    // at these rates every design was stable already and must stay as it was.
    const Settings defaults {};
    const Settings highPasses { { "lowCutFreq", 12.5f }, { "outputHpf", 15.3f }, { "clipMode", 0.0f } };
    const Settings lowPasses { { "highCutFreq", 10.0f }, { "outputLpf", 10.0f }, { "inputGain", 24.0f }, { "clipMode", 0.0f } };
    const Settings flavours { { "fetMix", 60.0f }, { "tubeMix", 40.0f }, { "tapeMix", 70.0f }, { "ureiMix", 30.0f },
                              { "sslMix", 50.0f }, { "neveMix", 45.0f }, { "clipMode", 2.0f } };
    const struct
    {
        double rate;
        const Settings& settings;
        uint64_t hash;
    } cases[] = {
        { 44100.0, defaults, 14964639108886279882ull },
        { 44100.0, highPasses, 12329370050879045349ull },
        { 44100.0, lowPasses, 16223789507937083232ull },
        { 44100.0, flavours, 13210503782767745535ull },
        { 48000.0, defaults, 6906962344346460177ull },
        { 48000.0, highPasses, 10906751828493676958ull },
        { 48000.0, lowPasses, 2178768384942375865ull },
        { 48000.0, flavours, 18443493682461922690ull },
        { 88200.0, defaults, 6854830996649156257ull },
        { 88200.0, highPasses, 4451711938701352110ull },
        { 88200.0, lowPasses, 4082173393231407224ull },
        { 88200.0, flavours, 8403443461920317507ull },
        { 96000.0, defaults, 2470768088313692541ull },
        { 96000.0, highPasses, 1020386013024077879ull },
        { 96000.0, lowPasses, 1163766808511508655ull },
        { 96000.0, flavours, 13584800355777500810ull },
    };
    for (const auto& c : cases)
    {
        QelQuorlitharAudioProcessor p;
        for (const auto& [id, value] : c.settings)
            setPlain (p, id, value);
        p.prepareToPlay (c.rate, 256);
        QelProcessorProbe::engine (p).random.setSeed (11);
        juce::AudioBuffer<float> buffer (2, (int) c.rate);
        fillTestSignal (buffer, 0, c.rate, 0.7f);
        processWithPromptBuilder (p, buffer, 256);
        EXPECT_EQ (audioFingerprint (buffer), c.hash) << c.rate << " Hz, case " << (&c - cases);
    }
}
