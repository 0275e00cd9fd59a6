#pragma once

#include <juce_graphics/juce_graphics.h>

/** Background, text and hover colours of a mode or switch button. */
struct ModeColours
{
    juce::Colour background, text, hover;
};

/** Off: dark body; on: the accent. */
ModeColours getShortcutsButtonColours (bool on);
ModeColours getToggleColours (bool on);
/** 1: the accent; 2: white with accent text; anything else: dark body. */
ModeColours getModeColours (int modeIndex);
