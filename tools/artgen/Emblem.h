#pragma once

#include "ArtFonts.h"
#include "BackgroundTheme.h"

/** Draws the theme's emblem, about 96 editor pixels across, centred on the point. */
void drawEmblem (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts, juce::Point<float> centre);
