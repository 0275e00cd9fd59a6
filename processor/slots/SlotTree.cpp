/*
 * Edits the PARAM children of a tree copy, matched by type and id. removeParamChildren,
 * copyParamChild and the readability test look only at direct children, while
 * resetParamChildrenToDefaults walks every depth. takeMissingParamsFrom combines setsReadably with
 * copyParamChild to fill each gap from the live tree.
 */
#include "slots/SlotTree.h"

#include "text/DecimalText.h"
#include "ParameterIds.h"

namespace
{
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
const juce::Identifier isStateAProperty ("isStateA");
const juce::Identifier presetNameProperty ("presetName");

bool isParamChildFor (const juce::ValueTree& child, const juce::String& id)
{
    return child.hasType (paramType) && child[idProperty].toString() == id;
}

juce::ValueTree firstParamChild (const juce::ValueTree& tree, const juce::String& id)
{
    for (const auto& child : tree)
        if (isParamChildFor (child, id))
            return child;

    return {};
}

// The framework applies every PARAM child for an id in turn, so one unreadable
// duplicate is enough to feed it a non-finite value.
bool setsReadably (const juce::ValueTree& tree, const juce::String& id)
{
    bool found = false;

    for (const auto& child : tree)
    {
        if (! isParamChildFor (child, id))
            continue;

        if (! child.hasProperty (valueProperty) || ! readFiniteDecimal (child[valueProperty].toString()).has_value())
            return false;

        found = true;
    }

    return found;
}
} // namespace

void sanitiseSlotTree (juce::ValueTree& tree)
{
    tree.removeProperty (isStateAProperty, nullptr);
    tree.removeProperty (presetNameProperty, nullptr);
    removeParamChildren (tree, ParamIds::bypassOn);
}

void removeParamChildren (juce::ValueTree& tree, const juce::String& id)
{
    // The loop walks backwards so that removing a child does not shift the indices still to be
    // visited.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (isParamChildFor (tree.getChild (i), id))
            tree.removeChild (i, nullptr);
}

bool copyParamChild (const juce::ValueTree& from, juce::ValueTree& to, const juce::String& id)
{
    removeParamChildren (to, id);
    const auto source = firstParamChild (from, id);

    if (! source.isValid())
        return false;

    // A deep copy keeps to's child independent of from, so later edits of one do not reach the
    // other.
    to.appendChild (source.createCopy(), nullptr);
    return true;
}

void resetParamChildrenToDefaults (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameterTree)
{
    // child is a handle to the shared node, so setting its property edits tree itself. The
    // recursion then reaches the grandchildren.
    for (auto child : tree)
    {
        if (child.hasType (paramType))
            if (auto* parameter = parameterTree.getParameter (child[idProperty].toString()))
                child.setProperty (valueProperty, (double) parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);

        resetParamChildrenToDefaults (child, parameterTree);
    }
}

void takeMissingParamsFrom (const juce::ValueTree& live, juce::ValueTree& tree)
{
    for (const auto& liveChild : live)
    {
        if (! liveChild.hasType (paramType))
            continue;

        const auto id = liveChild[idProperty].toString();

        // Each live id is checked, duplicates included. If tree has two PARAM children for an id
        // and one reads as 1e999, setsReadably fails, and both children are replaced by a single
        // copy of live's first.
        if (! setsReadably (tree, id))
            copyParamChild (live, tree, id);
    }
}
