/*
 * Eases hoverLevel toward a target on a 16 ms timer. Each enter, exit or press restarts the easing
 * from the current level, so reversing midway does not jump.
 */
#include "QelvoxPanelToggleHitboxButton.h"

#include "AnimationClock.h"

QelvoxPanelToggleHitboxButton::~QelvoxPanelToggleHitboxButton()
{
    stopTimer();
}

void QelvoxPanelToggleHitboxButton::animateTo (float level)
{
    hoverStart = hoverLevel;
    hoverTarget = juce::jlimit (0.0f, 1.0f, level);
    hoverStartTime = AnimationClock::now();
    startTimer (16);
}

void QelvoxPanelToggleHitboxButton::timerCallback()
{
    const auto elapsed = (float) AnimationClock::elapsedMs (hoverStartTime, AnimationClock::now());
    const float t = juce::jlimit (0.0f, 1.0f, elapsed / 150.0f);
    // (3 - 2t)t^2 gives about 0.156 of the distance at t = 0.25 and half at t = 0.5, easing in and
    // out.
    hoverLevel = hoverStart + (hoverTarget - hoverStart) * (3.0f - 2.0f * t) * t * t;
    if (t >= 1.0f)
        stopTimer();
    // Also runs on the last tick, so the final level gets painted.
    repaint();
}

void QelvoxPanelToggleHitboxButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::TextButton::mouseEnter (e);
    animateTo (1.0f);
}

void QelvoxPanelToggleHitboxButton::mouseExit (const juce::MouseEvent& e)
{
    juce::TextButton::mouseExit (e);
    animateTo (0.0f);
}

void QelvoxPanelToggleHitboxButton::mouseDown (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDown (e);
    animateTo (1.0f);
}
