/*
 * Builds the twenty-parameter layout and the centred frequency mapping used by the two input cut
 * filters. The mapping is made of three free functions, and the range's lambdas capture the centre
 * and pass it into them. centredRangeFrom0To1 and centredRangeTo0To1 invert each other within 10
 * Hz to 20 kHz, while the snap function only clamps. createParameterLayout puts the parameters
 * into four groups, general, EQ, saturations and advanced, and gives each ID version 0.
 */
#include "ParameterLayout.h"

#include "ParameterIds.h"

#include <cmath>

namespace
{
constexpr float minFrequency = 10.0f;
constexpr float maxFrequency = 20000.0f;

float effectiveCentre (float centreHz)
{
    // The floor sits just above 10 Hz so that the linear half's span, c minus 10, is never zero. A
    // centre above 20 kHz is pulled down to 20 kHz.
    return juce::jlimit (10.0001f, maxFrequency, centreHz);
}

using Float = juce::AudioParameterFloat;
using Bool = juce::AudioParameterBool;
using Choice = juce::AudioParameterChoice;

juce::ParameterID pid (const char* id)
{
    return { id, 0 };
}

juce::NormalisableRange<float> linearRange (float start, float end)
{
    // Every linear range moves in steps of 0.01.
    return { start, end, 0.01f };
}

juce::NormalisableRange<float> skewedFrequencyRange()
{
    // A skew below 1 gives more of the travel to low frequencies, with an interval of 1 Hz.
    return { minFrequency, maxFrequency, 1.0f, 0.3f };
}

std::unique_ptr<juce::AudioProcessorParameterGroup> makeGroup (const char* id, const char* name)
{
    return std::make_unique<juce::AudioProcessorParameterGroup> (id, name, "/");
}

std::unique_ptr<Float> mixParameter (const char* id, const char* name)
{
    return std::make_unique<Float> (pid (id), name, linearRange (0.0f, 100.0f), 0.0f);
}
} // namespace

float centredRangeFrom0To1 (float centreHz, float normalised)
{
    const auto c = effectiveCentre (centreHz);
    const auto v = juce::jlimit (0.0f, 1.0f, normalised);
    // Worked example with a centre of 200 Hz: v = 0.25 gives 10 + 0.5 x 190 = 105 Hz. v = 0.75
    // gives 200 x 100^0.5 = 2000 Hz, and v = 1 gives 20 kHz.
    if (v <= 0.5f)
        return minFrequency + 2.0f * v * (c - minFrequency);
    return (float) ((double) c * std::pow ((double) maxFrequency / (double) c, 2.0 * ((double) v - 0.5)));
}

float centredRangeTo0To1 (float centreHz, float frequencyHz)
{
    const auto c = effectiveCentre (centreHz);
    const auto f = juce::jlimit (minFrequency, maxFrequency, frequencyHz);
    if (f <= c)
        return 0.5f * (f - minFrequency) / std::max (c - minFrequency, 0.0001f);
    // This inverts the upper half. With a centre of 200 Hz, f = 2000 gives 0.5 + 0.5 x log 10 /
    // log 100 = 0.75. The clamp keeps rounding inside 0.5..1.
    const auto v = 0.5f + 0.5f * std::log (f / c) / std::log (maxFrequency / c);
    return juce::jlimit (0.5f, 1.0f, v);
}

float centredRangeSnap (float frequencyHz)
{
    return juce::jlimit (minFrequency, maxFrequency, frequencyHz);
}

juce::NormalisableRange<float> makeCentredFrequencyRange (float centreHz)
{
    // The lambdas ignore the start and end the range passes them and use the fixed 10 Hz and 20
    // kHz bounds instead, so the mapping depends only on the captured centre.
    return { minFrequency,
             maxFrequency,
             [centreHz] (float, float, float v) { return centredRangeFrom0To1 (centreHz, v); },
             [centreHz] (float, float, float f) { return centredRangeTo0To1 (centreHz, f); },
             [] (float, float, float f) { return centredRangeSnap (f); } };
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using namespace ParamIds;

    auto general = makeGroup ("general", "General");
    general->addChild (std::make_unique<Bool> (pid (bypassOn), "Bypass", false));
    general->addChild (std::make_unique<Float> (pid (inputGain), "Input", linearRange (-24.0f, 24.0f), 0.0f));
    general->addChild (std::make_unique<Float> (pid (outputGain), "Output", linearRange (-24.0f, 24.0f), 0.0f));

    auto eq = makeGroup ("eq", "EQ");
    eq->addChild (std::make_unique<Float> (pid (depthGain), "Depth", linearRange (-24.0f, 24.0f), 0.0f));
    eq->addChild (std::make_unique<Float> (pid (toneTilt), "Tone", linearRange (-12.0f, 12.0f), 0.0f));
    // The defaults sit at the ends of the ranges, so the input high-pass starts at 10 Hz and the
    // input low-pass at 20 kHz. The centres of 200 Hz and 2 kHz put those frequencies at
    // mid-travel.
    eq->addChild (std::make_unique<Float> (pid (lowCutFreq), "Input HPF", makeCentredFrequencyRange (200.0f), minFrequency));
    eq->addChild (std::make_unique<Float> (pid (highCutFreq), "Input LPF", makeCentredFrequencyRange (2000.0f), maxFrequency));
    eq->addChild (std::make_unique<Float> (pid (outputHpf), "Output HPF", skewedFrequencyRange(), minFrequency));
    eq->addChild (std::make_unique<Float> (pid (outputLpf), "Output LPF", skewedFrequencyRange(), maxFrequency));

    auto saturations = makeGroup ("saturations", "Saturations");
    saturations->addChild (mixParameter (fetMix, "FET"));
    saturations->addChild (mixParameter (tubeMix, "TUBE"));
    saturations->addChild (mixParameter (tapeMix, "TAPE"));
    saturations->addChild (mixParameter (ureiMix, "QUOR"));
    saturations->addChild (mixParameter (sslMix, "PUNCH"));
    saturations->addChild (mixParameter (neveMix, "WARMTH"));

    auto advanced = makeGroup ("advanced", "Advanced");
    advanced->addChild (std::make_unique<Bool> (pid (autoGainOn), "Auto Gain", false));
    advanced->addChild (std::make_unique<Bool> (pid (clarityOn), "Tone Mode", true));
    // Choice indices 0 to 2 match ParamIds' CleanModeChoice and ClipModeChoice enums. The limiter
    // starts at SAFE, index 1.
    advanced->addChild (std::make_unique<Choice> (pid (cleanMode), "Quorter Mode", juce::StringArray { "QUOR", "QUORTER", "CLEAN" }, 0));
    advanced->addChild (std::make_unique<Choice> (pid (clipMode), "Limiter Mode", juce::StringArray { "OFF", "SAFE", "AGGRO" }, 1));
    advanced->addChild (std::make_unique<Float> (pid (globalMix), "Global Mix", linearRange (0.0f, 100.0f), 100.0f));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (general), std::move (eq), std::move (saturations), std::move (advanced));
    return layout;
}
