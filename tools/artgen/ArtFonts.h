#pragma once

#include <juce_graphics/juce_graphics.h>

/** The embedded faces, loaded from resources/fonts so the art uses the same
    lettering as the editor. */
struct ArtFonts
{
    juce::Typeface::Ptr light, medium, bold, black;

    /** Loads the four faces from the folder; any that cannot be read stays null. */
    static ArtFonts loadFrom (const juce::File& folder);

    bool isComplete() const { return light != nullptr && medium != nullptr && bold != nullptr && black != nullptr; }
};
