#pragma once

#include <juce_graphics/juce_graphics.h>

/** The look of one knob image. */
struct KnobStyle
{
    juce::Colour rim;     // the knurled outer ring that tells the knobs apart
    juce::Colour cap;     // the centre face, under the value readout
    juce::Colour pointer; // the mark at twelve o'clock
    float capFraction;    // cap radius as a fraction of the knob radius
};

/** Draws a round knob on a transparent square of the given size. The
    look-and-feel rotates the whole image about its centre, so the pointer
    points straight up and all shading is radially symmetric: no light
    direction and no cast shadow that would turn with the knob. */
juce::Image drawKnob (int size, const KnobStyle& style);
