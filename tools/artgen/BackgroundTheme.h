#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The colours and character of one background: one per cleanMode choice. */
struct BackgroundTheme
{
    /** Selects the surface finish and the emblem in the free corner. */
    enum class Character
    {
        quor,    // fine diagonal weave, a ringed monogram
        quorter, // warm horizontal brushing, a pair of tape reels
        clean    // even film grain, a pure sine wave
    };

    juce::String modeName;
    juce::Colour accent;
    juce::Colour baseTop, baseBottom;
    juce::Colour panel;
    juce::Colour text;
    Character character;

    static BackgroundTheme quor();
    static BackgroundTheme quorter();
    static BackgroundTheme clean();

    /** The three themes in cleanMode order. */
    static const std::array<BackgroundTheme, 3>& all();
};
