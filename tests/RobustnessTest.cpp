#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using Signal = std::function<float (int n, int ch, double rate)>;

struct NamedSignal
{
    const char* name;
    Signal make;
};

const std::vector<NamedSignal>& signals()
{
    static const std::vector<NamedSignal> all {
        { "white noise", [] (int n, int ch, double) { return (float) (juce::Random ((juce::int64) n * 2 + ch).nextDouble() * 2.0 - 1.0); } },
        { "sine sweep", [] (int n, int, double rate) {
             const double t = n / rate;
             return (float) std::sin (2.0 * juce::MathConstants<double>::pi * (20.0 * t + 0.5 * 40000.0 * t * t));
         } },
        { "DC", [] (int, int ch, double) { return ch == 0 ? 1.0f : -1.0f; } },
        { "clicks", [] (int n, int, double) { return n % 997 == 0 ? 1.0f : 0.0f; } },
        { "silence", [] (int, int, double) { return 0.0f; } },
    };
    return all;
}

void setEverythingHot (QelQuorlitharAudioProcessor& p, int cleanMode)
{
    for (const char* id : { "fetMix", "tubeMix", "tapeMix", "ureiMix", "sslMix", "neveMix" })
        setPlain (p, id, 100.0f);
    setPlain (p, "autoGainOn", 1.0f);
    setPlain (p, "clipMode", 2.0f);
    setPlain (p, "inputGain", 24.0f);
    setPlain (p, "depthGain", 24.0f);
    setPlain (p, "toneTilt", 12.0f);
    setPlain (p, "cleanMode", (float) cleanMode);
}
} // namespace

TEST (Robustness, EveryOutputSampleIsFiniteWhateverTheInput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int blockSize : { 1, 7, 64, 512, 4096 })
        {
            const int length = blockSize == 1 ? (int) (0.05 * rate) : (int) (0.25 * rate);
            for (const auto& signal : signals())
            {
                QelQuorlitharAudioProcessor p;
                setEverythingHot (p, (blockSize / 7) % 3);
                p.prepareToPlay (rate, blockSize);
                juce::AudioBuffer<float> buffer (2, length);
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                        buffer.setSample (ch, n, signal.make (n, ch, rate));
                // Host blocks a little longer than prepared, so sub-blocks of odd sizes occur too.
                processInBlocks (p, buffer, blockSize + blockSize / 3);
                for (int ch = 0; ch < 2; ++ch)
                    for (int n = 0; n < length; ++n)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n)))
                            << signal.name << " at " << rate << " Hz, block " << blockSize << ", sample " << n;
                // The final dry/wet blend may round the limited signal by an ulp.
                EXPECT_LE (buffer.getMagnitude (0, length), 0.9996546f + 2.0e-7f) << signal.name;
                EXPECT_TRUE (std::isfinite (p.getOutputLevelDb (0)));
            }
        }
}

TEST (Robustness, UnusualSampleRatesStayStable)
{
    for (double rate : { 22050.0, 32000.0 })
    {
        QelQuorlitharAudioProcessor p;
        setPlain (p, "clipMode", 0.0f);
        p.prepareToPlay (rate, 256);
        juce::AudioBuffer<float> buffer (2, (int) rate);
        fillTestSignal (buffer, 0, rate);
        processInBlocks (p, buffer, 256);
        EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 4.0f) << rate << " Hz: the default filters stay stable";
    }
}
