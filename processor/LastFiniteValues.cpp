/*
 * Keeps, for each ranged parameter of the tree, the last finite plain value it took. The
 * constructor seeds each entry and subscribes to it, and parameterChanged overwrites an entry only
 * with a finite value. The readers fall back to the entry when the live value is NaN or infinite,
 * and replaceNonFiniteValues applies the same record to a copy of the tree's state, so the PARAM
 * values it saves come out finite.
 */
#include "LastFiniteValues.h"

#include "text/DecimalText.h"

#include <cmath>

namespace
{
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

// A copy of the tree holds numbers the parameters flushed into it, or the text
// a state replacement put there.
bool isFiniteNumber (const juce::var& value)
{
    // A string counts when it parses as a finite decimal. Any other var is converted to double, so
    // a NaN stored as a number fails std::isfinite.
    return value.isString() ? readFiniteDecimal (value.toString()).has_value() : std::isfinite ((double) value);
}
} // namespace

LastFiniteValues::LastFiniteValues (juce::AudioProcessorValueTreeState& parameterTree)
    : tree (parameterTree)
{
    for (auto* parameter : tree.processor.getParameters())
    {
        if (const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto current = ranged->convertFrom0to1 (ranged->getValue());
            // A value that is already non-finite at construction falls back to the default, so
            // every entry starts finite.
            const auto initial = std::isfinite (current) ? current : ranged->convertFrom0to1 (ranged->getDefaultValue());
            // Keys are added only here. parameterChanged ignores IDs it does not know, so the set
            // of entries never changes afterwards.
            lastFinite.emplace (ranged->paramID, initial);
            tree.addParameterListener (ranged->paramID, this);
        }
    }
}

LastFiniteValues::~LastFiniteValues()
{
    // The map's keys are exactly the IDs the constructor subscribed to, so this removes each
    // listener it added.
    for (const auto& entry : lastFinite)
        tree.removeParameterListener (entry.first, this);
}

void LastFiniteValues::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (! std::isfinite (newValue))
        return;

    if (const auto found = lastFinite.find (parameterID); found != lastFinite.end())
        found->second = newValue;
}

float LastFiniteValues::recorded (const juce::String& parameterID, float fallback) const
{
    const auto found = lastFinite.find (parameterID);
    return found != lastFinite.end() ? (float) found->second : fallback;
}

float LastFiniteValues::plainValue (const juce::RangedAudioParameter& parameter) const
{
    const auto current = parameter.convertFrom0to1 (parameter.getValue());
    // The default is used only for a parameter with no entry, meaning one that was not a ranged
    // parameter of this tree at construction.
    return std::isfinite (current) ? current : recorded (parameter.paramID, parameter.convertFrom0to1 (parameter.getDefaultValue()));
}

float LastFiniteValues::normalisedValue (const juce::RangedAudioParameter& parameter) const
{
    const auto current = parameter.getValue();
    // Going through plainValue maps the recorded plain value back into 0..1 with the parameter's
    // own range.
    return std::isfinite (current) ? current : parameter.convertTo0to1 (plainValue (parameter));
}

void LastFiniteValues::replaceNonFiniteValues (juce::ValueTree& state) const
{
    for (auto child : state)
    {
        if (! child.hasType (paramType) || isFiniteNumber (child[valueProperty]))
            continue;

        if (const auto found = lastFinite.find (child[idProperty].toString()); found != lastFinite.end())
            child.setProperty (valueProperty, (double) (float) found->second, nullptr);
    }
}
