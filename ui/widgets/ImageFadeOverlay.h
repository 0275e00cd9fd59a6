#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A full-window picture whose opacity cross-fades with smoothstep easing over
    150 ms of real time (the animation clock). Never takes mouse clicks and
    never changes its own visibility. Message thread only. */
class ImageFadeOverlay final : public juce::Component, private juce::Timer
{
public:
    ImageFadeOverlay();
    ~ImageFadeOverlay() override;

    void setImage (juce::Image newImage);
    /** Jumps to the opacity (clamped to 0..1) and ends any running fade. */
    void setOpacity (float newOpacity);
    /** Fades towards fully shown or fully hidden. */
    void fadeTo (bool shown);

    float getOpacity() const noexcept { return opacity; }
    bool isFading() const noexcept { return isTimerRunning(); }

    void paint (juce::Graphics&) override;
    void timerCallback() override;

private:
    juce::Image image;
    float opacity = 0.0f;
    float fadeStart = 0.0f;
    float fadeTarget = 0.0f;
    juce::uint32 fadeStartTime = 0;
    int fadeDurationMs = 150;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageFadeOverlay)
};
