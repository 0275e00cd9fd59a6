#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A translucent rounded rectangle whose component alpha fades in, holds,
    fades out or pulses: the bypass veil and the editor's short flashes. Its
    fades count 16 ms ticks as 1/60 s each, not measured time. Never takes
    mouse clicks. The editor writes the public members directly before it
    calls show, hide or pulse. Message thread only. */
class EphemeralOverlay final : public juce::Component, private juce::Timer
{
public:
    enum Mode
    {
        pulseMode = 0,
        holdMode = 1,
        hidingMode = 2
    };

    EphemeralOverlay();
    ~EphemeralOverlay() override;

    /** Sets the radius; all four corners become rounded when it is above 0.001. */
    void setCornerRadius (float r);
    /** Fades in from the current alpha to `level` (clamped to 0..1) and holds. */
    void show (float level);
    /** Fades out from the current alpha and hides. */
    void hide();
    /** Runs `pulses` flashes (at least one) from alpha 0 up to `level` and back. */
    void pulse (int fadeInMs, int fadeOutMs, float level, int pulses);

    bool isAnimating() const noexcept { return isTimerRunning(); }

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    int mode = pulseMode;
    int fadeInMs = 50;
    int fadeOutMs = 300;
    float level = 0.2f;
    float startAlpha = 0.0f;
    float elapsed = 0.0f; // seconds into the running fade
    int phase = 0;        // 0 fading in, 1 fading out
    int pulsesRemaining = 0;
    float cornerRadius = 8.0f;
    bool roundTopLeft = true, roundTopRight = true, roundBottomLeft = true, roundBottomRight = true;
    juce::Colour colour{0x33FFFFFF};

private:
    void startFadeIn();
    void tickFadeIn();
    void tickFadeOut();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EphemeralOverlay)
};
