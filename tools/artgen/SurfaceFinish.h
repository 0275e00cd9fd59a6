#pragma once

#include "BackgroundTheme.h"

/** Lays the theme's surface finish over a finished picture: fine diagonal
    lines for QUOR, horizontal brushing for QUORTER, film grain for CLEAN.
    Seeded, so the same picture comes out every time. */
void applySurfaceFinish (juce::Image& image, const BackgroundTheme& theme);
