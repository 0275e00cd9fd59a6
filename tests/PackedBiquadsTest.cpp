#include "dsp/PackedBiquads.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
/** Designs of every kind the engine uses, at several frequencies. */
IirCoefficients::Ptr designFor (int i)
{
    const double fs = 48000.0;
    const float hz = 30.0f + 1700.0f * (float) (i % 13);
    switch (i % 5)
    {
        case 0: return IirCoefficients::makeHighPass (fs, hz, 0.707f);
        case 1: return IirCoefficients::makeLowPass (fs, hz * 7.0f, 0.55f);
        case 2: return IirCoefficients::makeLowShelf (fs, hz, 0.707f, 3.9f);
        case 3: return IirCoefficients::makeHighShelf (fs, hz, 0.45f, 0.25f);
        default: return IirCoefficients::makePeakFilter (fs, hz, 1.4f, 1.6f);
    }
}

/** Runs a check with the AVX2 code (where the processor has it), then with
    the SSE2 code. */
void onBothPaths (void (*check)())
{
    for (const bool avx2 : { true, false })
    {
        SCOPED_TRACE (avx2 ? "AVX2 where available" : "SSE2");
        enablePackedAvx2 (avx2);
        check();
    }
    enablePackedAvx2 (true);
}

void checkLanes()
{
    const juce::ScopedNoDenormals noDenormals; // as on the audio thread
    constexpr int length = 700;
    juce::Random random (5);
    for (int numLanes = 1; numLanes <= BiquadLanes::maxLanes; ++numLanes)
    {
        std::vector<IirFilter> designs ((size_t) numLanes), references ((size_t) numLanes);
        std::vector<std::vector<float>> inputs ((size_t) numLanes), outputs ((size_t) numLanes), expected ((size_t) numLanes);
        for (int i = 0; i < numLanes; ++i)
        {
            designs[(size_t) i].coefficients = references[(size_t) i].coefficients = designFor (i + numLanes);
            references[(size_t) i].reset();
            inputs[(size_t) i].resize (length);
            for (auto& x : inputs[(size_t) i])
                x = random.nextFloat() * 2.0f - 1.0f;
            outputs[(size_t) i].assign (length, 0.0f);
        }

        BiquadLanes lanes;
        const IirFilter* filters[BiquadLanes::maxLanes];
        const float* in[BiquadLanes::maxLanes];
        float* out[BiquadLanes::maxLanes];
        for (int start = 0; start < length; start += 100)
        {
            if (start == 300) // a new design is adopted between two runs
                for (int i = 0; i < numLanes; ++i)
                    designs[(size_t) i].coefficients = references[(size_t) i].coefficients = designFor (i + 2 * numLanes + 1);
            for (int i = 0; i < numLanes; ++i)
            {
                const bool sharesInput = i % 3 == 1;
                const bool inPlace = i % 3 == 2;
                filters[i] = &designs[(size_t) i];
                in[i] = sharesInput ? inputs[0].data() + start : inputs[(size_t) i].data() + start;
                if (inPlace)
                    std::memcpy (outputs[(size_t) i].data() + start, in[i], sizeof (float) * 100);
                out[i] = outputs[(size_t) i].data() + start;
                if (inPlace)
                    in[i] = out[i];
                for (int n = 0; n < 100; ++n)
                    expected[(size_t) i].push_back (references[(size_t) i].processSample (
                        sharesInput ? inputs[0][(size_t) (start + n)] : inputs[(size_t) i][(size_t) (start + n)]));
            }
            runBiquadLanes (lanes, filters, in, out, numLanes, 100);
        }
        for (int i = 0; i < numLanes; ++i)
            ASSERT_EQ (std::memcmp (outputs[(size_t) i].data(), expected[(size_t) i].data(), sizeof (float) * length), 0)
                << numLanes << " lanes, lane " << i;
    }
}

void checkChains()
{
    const juce::ScopedNoDenormals noDenormals;
    const int runs[] = { 1, 2, 3, 16, 5, 1, 40, 4, 16, 7, 64 };
    juce::Random random (9);
    for (int numChains = 1; numChains <= 2; ++numChains)
        for (int numStages = 1; numStages <= 4; ++numStages)
            for (const bool inPlace : { true, false })
            {
                std::vector<IirFilter> designs ((size_t) (2 * numStages)), references ((size_t) (2 * numStages));
                auto design = [&] (int chain, int stage, int offset)
                {
                    const auto i = (size_t) (chain * numStages + stage);
                    designs[i].coefficients = references[i].coefficients = designFor (3 * stage + 5 * chain + offset);
                };
                BiquadLanes lanes[2];
                BiquadChain chains[2] {};
                for (int c = 0; c < numChains; ++c)
                {
                    chains[c].lanes = &lanes[c];
                    for (int i = 0; i < numStages; ++i)
                    {
                        design (c, i, numStages);
                        references[(size_t) (c * numStages + i)].reset();
                        chains[c].stages[(size_t) i] = &designs[(size_t) (c * numStages + i)];
                    }
                }

                int runIndex = 0;
                for (const int length : runs)
                {
                    if (runIndex++ == 5) // a new design is adopted between two runs
                        for (int c = 0; c < numChains; ++c)
                            for (int i = 0; i < numStages; ++i)
                                design (c, i, 7);
                    std::vector<float> input[2], output[2], expected[2];
                    for (int c = 0; c < numChains; ++c)
                    {
                        for (int n = 0; n < length; ++n)
                        {
                            input[c].push_back (random.nextFloat() * 2.0f - 1.0f);
                            float y = input[c].back();
                            for (int i = 0; i < numStages; ++i)
                                y = references[(size_t) (c * numStages + i)].processSample (y);
                            expected[c].push_back (y);
                        }
                        output[c] = inPlace ? input[c] : std::vector<float> ((size_t) length, 0.0f);
                        chains[c].in = inPlace ? output[c].data() : input[c].data();
                        chains[c].out = output[c].data();
                    }
                    runBiquadChains (chains, numChains, numStages, length);
                    for (int c = 0; c < numChains; ++c)
                        ASSERT_EQ (std::memcmp (output[c].data(), expected[c].data(), sizeof (float) * (size_t) length), 0)
                            << numChains << " chains, chain " << c << ", " << numStages << " stages, run " << runIndex
                            << (inPlace ? ", in place" : "");
                }
            }
}
} // namespace

// Every lane count, on the AVX2 and the SSE2 code, a design change part way
// with the state kept, lanes that share one input, and lanes that filter in
// place: the lanes give exactly the framework filter's samples.
TEST (PackedBiquads, LanesEqualTheFrameworkFilterBitForBit)
{
    onBothPaths (checkLanes);
}

// One and two channels' cascades of every length, on both codes, in place and
// into another buffer, over runs as short as one sample (shorter than the
// cascade) and long ones, with a design change part way: each cascade gives
// exactly its framework filters' samples in turn, whatever the other channel
// does.
TEST (PackedBiquads, ChainEqualsTheFrameworkFiltersInTurnBitForBit)
{
    onBothPaths (checkChains);
}
