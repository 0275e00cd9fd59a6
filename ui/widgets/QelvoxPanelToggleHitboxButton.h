#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The invisible hit box over the logo that opens the side panel. It only
    animates a hover level (smoothstep over 150 ms of animation-clock time);
    its look-and-feel draws the highlight from hoverLevel. Message thread only. */
class QelvoxPanelToggleHitboxButton final : public juce::TextButton,
                                            private juce::Timer
{
public:
    QelvoxPanelToggleHitboxButton() = default;
    ~QelvoxPanelToggleHitboxButton() override;

    /** Animates the hover level from where it is to level (clamped to 0..1). */
    void animateTo (float level);

    void timerCallback() override;

    float hoverLevel = 0.0f;
    float hoverStart = 0.0f;
    float hoverTarget = 0.0f;
    juce::uint32 hoverStartTime = 0;

protected:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelvoxPanelToggleHitboxButton)
};
