/*
 * Holds one image and an opacity. fadeTo moves the opacity to 0 or 1 over 150 ms measured on the
 * animation clock, with smoothstep easing, while setOpacity jumps and cancels any fade. paint
 * stretches the image over the whole component at that opacity.
 */
#include "ImageFadeOverlay.h"

#include "AnimationClock.h"

namespace
{
constexpr int tickMs = 16;
constexpr int imageFadeMs = 150;
} // namespace

ImageFadeOverlay::ImageFadeOverlay()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

ImageFadeOverlay::~ImageFadeOverlay()
{
    stopTimer();
}

void ImageFadeOverlay::setImage (juce::Image newImage)
{
    image = std::move (newImage);
    repaint();
}

void ImageFadeOverlay::setOpacity (float newOpacity)
{
    opacity = juce::jlimit (0.0f, 1.0f, newOpacity);
    stopTimer();
    repaint();
}

void ImageFadeOverlay::fadeTo (bool shown)
{
    const auto target = shown ? 1.0f : 0.0f;
    if (juce::approximatelyEqual (opacity, target))
        return;

    fadeStart = opacity;
    fadeTarget = target;
    fadeStartTime = AnimationClock::now();
    fadeDurationMs = imageFadeMs;
    startTimer (tickMs);
}

void ImageFadeOverlay::timerCallback()
{
    const auto elapsed = AnimationClock::elapsedMs (fadeStartTime, AnimationClock::now());
    const auto t = fadeDurationMs <= 0 ? 1.0f
                                       : juce::jlimit (0.0f, 1.0f, static_cast<float> (elapsed) / static_cast<float> (fadeDurationMs));
    // Smoothstep 3t² - 2t³: e.g. t 0.25 gives 0.156 and t 0.5 gives 0.5, so the fade starts and
    // ends slowly.
    const auto eased = (3.0f - 2.0f * t) * t * t;
    opacity = fadeStart + (fadeTarget - fadeStart) * eased;
    if (eased >= 1.0f)
        stopTimer();
    repaint();
}

void ImageFadeOverlay::paint (juce::Graphics& g)
{
    // Skipped when there is no image or the opacity is practically zero.
    if (! image.isValid() || opacity <= 0.001f)
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (opacity);
    g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}
