/*
 * Reads and steps three-way choice parameters, and reads switch parameters, by looking each one up
 * in the tree by id. cycleChoiceParameter starts from getChoiceIndex, so both share its clamp to
 * 0..2.
 */
#include "ChoiceParameters.h"

int getChoiceIndex (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    auto* parameter = tree.getParameter (parameterId);
    if (parameter == nullptr)
        return 0;

    int index = 0;
    // There are three routes to the index: a choice parameter's own index, a ranged parameter's
    // denormalised value rounded, or else the raw normalised value rounded (0 or 1). For example,
    // a ranged 0..2 parameter at a normalised 0.5 gives 1.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        index = choice->getIndex();
    else if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        index = juce::roundToInt (ranged->convertFrom0to1 (ranged->getValue()));
    else
        index = juce::roundToInt (parameter->getValue());
    return juce::jlimit (0, 2, index);
}

int cycleChoiceParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    // The index wraps from 2 to (2 + 1) % 3 = 0.
    const auto next = (getChoiceIndex (tree, parameterId) + 1) % 3;
    if (auto* parameter = tree.getParameter (parameterId))
    {
        // The index is mapped back to a normalised value. The begin/end gesture bracket makes the
        // host record the move as one change.
        const auto normalised = parameter->convertTo0to1 (static_cast<float> (juce::jlimit (0, 2, next)));
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
    }
    // The new index is returned even when the parameter is missing and nothing was written.
    return next;
}

bool isSwitchOn (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    auto* parameter = tree.getParameter (parameterId);
    return parameter != nullptr && parameter->getValue() > 0.5f;
}
