#pragma once

#include "ArtFonts.h"
#include "BackgroundTheme.h"

/** Draws a full editor background at twice the editor's 752 x 608 size: the
    top bar and logo, the panels behind the knob groups with their dials and
    captions, the meter housing and the mode badge, in the theme's colours. */
juce::Image drawBackground (const BackgroundTheme& theme, const ArtFonts& fonts);
