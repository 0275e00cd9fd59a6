#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Draws the invisible hit-box over the logo: a translucent dark rounded
    highlight whose strength follows the button's hover, and no text.
    Message thread only. */
class QelvoxHitboxLNF final : public juce::LookAndFeel_V4
{
public:
    QelvoxHitboxLNF() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The highlight's alpha byte for a hover level (0.8 of it, rounded half to even). */
    static juce::uint8 highlightAlpha (float level);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelvoxHitboxLNF)
};

std::unique_ptr<QelvoxHitboxLNF> createHitboxLookAndFeel();
