/*
 * Runs the overlay's fades as a two-phase state machine on one 16 ms timer: phase 0 ramps alpha
 * from startAlpha to level, and phase 1 ramps it from startAlpha to 0. show and pulse enter phase
 * 0, and hide enters phase 1. A held fade-in stops at its peak, while a pulse alternates phases
 * until pulsesRemaining runs out. A finished fade-out hides the component.
 */
#include "EphemeralOverlay.h"

namespace
{
constexpr int tickMs = 16;
// Each tick counts as 1/60 s whatever the real interval, so fades stretch when ticks arrive late.
constexpr float tickSeconds = 1.0f / 60.0f;
constexpr int showHideMs = 150;

float progress (float elapsedSeconds, int durationMs)
{
    // Durations below 1 ms count as 1 ms, so the division never fails. Example: 0.1 s into a 150
    // ms fade gives 0.667.
    return juce::jlimit (0.0f, 1.0f, elapsedSeconds / (static_cast<float> (std::max (durationMs, 1)) / 1000.0f));
}
} // namespace

EphemeralOverlay::EphemeralOverlay()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setAlpha (0.0f);
}

EphemeralOverlay::~EphemeralOverlay()
{
    stopTimer();
}

void EphemeralOverlay::setCornerRadius (float r)
{
    cornerRadius = r;
    roundTopLeft = roundTopRight = roundBottomLeft = roundBottomRight = r > 0.001f;
    repaint();
}

void EphemeralOverlay::startFadeIn()
{
    elapsed = 0.0f;
    phase = 0;
    setVisible (true);
    toFront (false);
    startTimer (tickMs);
}

void EphemeralOverlay::show (float newLevel)
{
    mode = holdMode;
    fadeInMs = showHideMs;
    level = juce::jlimit (0.0f, 1.0f, newLevel);
    startAlpha = getAlpha();
    startFadeIn();
}

void EphemeralOverlay::hide()
{
    fadeOutMs = showHideMs;
    startAlpha = getAlpha();
    // With nothing visible to fade, it stops at once instead of running a fade from 0.
    if (! isVisible() || startAlpha <= 0.001f)
    {
        stopTimer();
        setAlpha (0.0f);
        setVisible (false);
        return;
    }
    mode = hidingMode;
    elapsed = 0.0f;
    phase = 1;
    startTimer (tickMs);
}

void EphemeralOverlay::pulse (int newFadeInMs, int newFadeOutMs, float newLevel, int pulses)
{
    mode = pulseMode;
    fadeInMs = newFadeInMs;
    fadeOutMs = newFadeOutMs;
    level = juce::jlimit (0.0f, 1.0f, newLevel);
    pulsesRemaining = pulses;
    startAlpha = 0.0f;
    setAlpha (0.0f);
    startFadeIn();
}

void EphemeralOverlay::tickFadeIn()
{
    const auto t = progress (elapsed, fadeInMs);
    setAlpha (startAlpha + (level - startAlpha) * t);
    if (t < 1.0f)
        return;

    if (mode == pulseMode)
    {
        startAlpha = level;
        phase = 1;
        elapsed = 0.0f;
    }
    else
    {
        stopTimer();
    }
}

void EphemeralOverlay::tickFadeOut()
{
    const auto t = progress (elapsed, fadeOutMs);
    setAlpha ((1.0f - t) * startAlpha);
    if (t < 1.0f)
        return;

    // Decremented after every fade-out, hide's included, so a pulse count of 0 or 1 gives exactly
    // one flash.
    --pulsesRemaining;
    if (mode == pulseMode && pulsesRemaining > 0)
    {
        startAlpha = 0.0f;
        elapsed = 0.0f;
        phase = 0;
        setAlpha (0.0f);
        return;
    }
    stopTimer();
    setVisible (false);
}

void EphemeralOverlay::timerCallback()
{
    elapsed += tickSeconds;
    if (phase == 0)
        tickFadeIn();
    else
        tickFadeOut();
    repaint();
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (colour);
    const bool anyRound = roundTopLeft || roundTopRight || roundBottomLeft || roundBottomRight;
    if (cornerRadius > 0.001f && anyRound)
    {
        juce::Path p;
        p.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), cornerRadius,
                               cornerRadius, roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
        if (! g.isClipEmpty())
            g.fillPath (p);
    }
    else
    {
        g.fillRect (bounds);
    }
}
