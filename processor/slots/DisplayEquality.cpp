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

// The parameter's own conversions snap to its step, so a value it holds is
// shown exactly: globalMix at 98.5 is 98.5 here, where the range's bare
// conversion of the normalised value gives 98.500001 and so the text "99".
juce::String displayText (const juce::RangedAudioParameter& parameter, const juce::String& id, float normalised)
{
    return formatParameterValue (id, parameter.convertFrom0to1 (normalised));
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

    const auto text = displayText (*parameter, parameterId, x);
    const auto shown = isIntegerDisplayed (parameterId) ? (double) text.getIntValue() : text.getDoubleValue();
    const auto& range = parameter->getNormalisableRange();
    const auto plain = (float) juce::jlimit ((double) range.start, (double) range.end, shown);
    return juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (plain));
}

bool valuesEqualAsDisplayed (const juce::AudioProcessorValueTreeState& parameterTree, const juce::String& parameterId, float a, float b)
{
    const auto* parameter = parameterTree.getParameter (parameterId);

    if (parameter == nullptr)
        return std::abs (a - b) <= 0.000001f;

    return displayText (*parameter, parameterId, a) == displayText (*parameter, parameterId, b);
}
