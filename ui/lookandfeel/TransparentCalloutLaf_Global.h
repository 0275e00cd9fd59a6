#pragma once

#include "QelGlobalLNF.h"

/** Handed to every call-out box the editor opens: the box draws no background,
    outline or arrow and keeps no border, so only its content's own panel shows.
    Message thread only. */
class TransparentCalloutLaf_Global final : public QelGlobalLNF
{
public:
    TransparentCalloutLaf_Global() = default;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override {}
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransparentCalloutLaf_Global)
};
