/*
 * Drives the stereo meter: a 16 ms timer reads the processor's two output levels and lets each
 * shown level rise at once but fall only by fallDbPerTick. It packs the LEDs that pass their
 * thresholds into a bit mask and repaints only when that mask changes. paint compares the same
 * shown levels with thresholdsDb. The LED rectangles come from updateLayout, which runs on resize
 * or on the first paint.
 */
#include "LEDBar.h"

#include "QelQuorlitharAudioProcessor.h"

#include <algorithm>

namespace
{
juce::Colour litColour (int index)
{
    static const auto white = juce::Colour::fromString ("FFFFFFFF");
    static const auto pink = juce::Colour::fromString ("FFD864AC");
    static const auto red = juce::Colour::fromString ("FFC01C2C");
    // Index 14, the top LED, is red; indices 11 to 13 are pink; the rest are white.
    return index >= 14 ? red : (index >= 11 ? pink : white);
}

juce::Colour unlitColour()
{
    static const auto grey = juce::Colour::fromString ("FF4c4c4c");
    return grey;
}

float fallTowards (float shown, float level, float maxFall)
{
    // Rises to a louder level at once; otherwise drops by at most maxFall. For example, shown -10,
    // level -30 and maxFall 2 give -12.
    return level >= shown ? level : std::max (shown - maxFall, level);
}
} // namespace

LEDBar::LEDBar (QelQuorlitharAudioProcessor& processorToMeter)
    : processor (processorToMeter)
{
    startTimer (16);
}

LEDBar::~LEDBar()
{
    stopTimer();
}

void LEDBar::resized()
{
    updateLayout();
    // Forgets the last mask, so the next tick compares against an empty set.
    litMask = 0;
    repaint();
}

void LEDBar::updateLayout()
{
    const float h = (float) std::max (getHeight() - 2, 0);
    const float w = (float) std::max (getWidth() - 2, 0);
    // A column of 15 LEDs of 17 px with 14 gaps of 1.5 px is exactly 276 px tall. Shorter heights
    // shrink it, and taller ones leave it centred at full size.
    const float scale = std::min (h / 276.0f, 1.0f);
    const float diameter = 17.0f * scale;
    const float gap = 1.5f * scale;
    const float pitch = diameter + gap;

    const float leftX = (w - (2.0f * diameter + gap)) * 0.5f + 1.0f;
    const float rightX = leftX + diameter + gap;
    const float top = (h - (14.0f * gap + 15.0f * diameter)) * 0.5f + 1.0f;

    for (int i = 0; i < numLeds; ++i)
    {
        // Index 0 takes the lowest row.
        const float y = top + (float) (14 - i) * pitch;
        leftLeds[(size_t) i] = { leftX, y, diameter, diameter };
        rightLeds[(size_t) i] = { rightX, y, diameter, diameter };
    }

    layoutValid = true;
}

int32_t LEDBar::computeLitMask() const
{
    int32_t mask = 0;

    for (int i = 0; i < numLeds; ++i)
    {
        if (displayLevelDb[0] >= thresholdsDb[(size_t) i])
            mask |= int32_t (1) << i;
        if (displayLevelDb[1] >= thresholdsDb[(size_t) i])
            mask |= int32_t (1) << (numLeds + i);
    }

    return mask;
}

void LEDBar::timerCallback()
{
    const float left = processor.outputLevelDb[0].load (std::memory_order_relaxed);
    const float right = processor.getTotalNumOutputChannels() > 1
                            ? processor.outputLevelDb[1].load (std::memory_order_relaxed)
                            : left;

    displayLevelDb[0] = fallTowards (displayLevelDb[0], left, fallDbPerTick);
    displayLevelDb[1] = fallTowards (displayLevelDb[1], right, fallDbPerTick);

    const auto mask = computeLitMask();
    if (mask == litMask)
        return;

    litMask = mask;
    repaint();
}

void LEDBar::paint (juce::Graphics& g)
{
    if (! layoutValid)
        updateLayout();

    for (int i = 0; i < numLeds; ++i)
    {
        const auto threshold = thresholdsDb[(size_t) i];

        g.setColour (displayLevelDb[0] >= threshold ? litColour (i) : unlitColour());
        g.fillEllipse (leftLeds[(size_t) i]);
        g.setColour (displayLevelDb[1] >= threshold ? litColour (i) : unlitColour());
        g.fillEllipse (rightLeds[(size_t) i]);
    }
}
