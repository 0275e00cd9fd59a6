#include "slots/DisplayEquality.h"

#include "ParameterIds.h"

#include <cmath>

namespace
{
bool isIntegerDisplayed (const juce::String& id)
{
    using namespace ParamIds;
    static const juce::StringArray integerIds { clipMode, autoGainOn, cleanMode, clarityOn, lowCutFreq,
                                                highCutFreq, outputHpf, outputLpf, globalMix };
    return integerIds.contains (id);
}

/** The number the display text names, as reading the text back would give
    it, without making the text: the rounded integer, or the value rounded to
    two decimals. A float times 100 is exact in double precision, and rounding
    that to the nearest integer (ties to even) is what fixed-point printing of
    the value does; dividing by 100 then gives the double nearest to the
    printed decimals, as reading them does. Adding 0 turns -0 into 0, as the
    text "-0.00" is shown "0.00". No allocation: safe on the audio thread. */
double displayedNumber (const juce::String& id, float plainValue) noexcept
{
    if (isIntegerDisplayed (id))
        return (double) juce::roundToInt (plainValue);

    return std::nearbyint ((double) plainValue * 100.0) / 100.0 + 0.0;
}

// The parameter's own conversions snap to its step, so a value it holds is
// shown exactly: globalMix at 98.5 is 98.5 here, where the range's bare
// conversion of the normalised value gives 98.500001 and so the text "99".
double shownNumber (const juce::RangedAudioParameter& parameter, const juce::String& id, float normalised) noexcept
{
    return displayedNumber (id, parameter.convertFrom0to1 (normalised));
}
} // namespace

juce::String formatParameterValue (const juce::String& parameterId, float plainValue)
{
    if (isIntegerDisplayed (parameterId))
        return juce::String (juce::roundToInt (plainValue));

    const juce::String text (plainValue, 2);
    return text == "-0.00" ? juce::String ("0.00") : text;
}

float quantiseToDisplay (const juce::AudioProcessorValueTreeState& parameterTree, const juce::String& parameterId, float normalised)
{
    const auto x = std::isfinite (normalised) ? juce::jlimit (0.0f, 1.0f, normalised) : 0.0f;
    const auto* parameter = parameterTree.getParameter (parameterId);

    if (parameter == nullptr)
        return x;

    const auto& range = parameter->getNormalisableRange();
    const auto plain = (float) juce::jlimit ((double) range.start, (double) range.end, shownNumber (*parameter, parameterId, x));
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (plain));
}

bool valuesEqualAsDisplayed (const juce::AudioProcessorValueTreeState& parameterTree, const juce::String& parameterId, float a, float b)
{
    const auto* parameter = parameterTree.getParameter (parameterId);

    if (parameter == nullptr)
        return std::abs (a - b) <= 0.000001f;

    return shownNumber (*parameter, parameterId, a) == shownNumber (*parameter, parameterId, b);
}
