#pragma once

// Pixel helpers for tests that look at what a component or routine drew.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ImageProbe
{
/** A transparent ARGB image of the given size painted by `paint`. */
template <typename Painter>
juce::Image render (int width, int height, Painter&& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** The component as it paints itself, at scale 1. */
inline juce::Image snapshot (juce::Component& c)
{
    return render (c.getWidth(), c.getHeight(), [&] (juce::Graphics& g)
                   { c.paintEntireComponent (g, true); });
}

/** Columns holding at least one pixel whose alpha exceeds the threshold. */
inline std::optional<juce::Range<int>> inkedColumns (const juce::Image& image, juce::uint8 threshold = 64)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > threshold)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return std::nullopt;
    return juce::Range<int> (first, last + 1);
}

/** True when two images have the same size and the same pixels. */
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace ImageProbe
