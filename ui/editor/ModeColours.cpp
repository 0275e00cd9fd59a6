/*
 * Builds button colour sets from ARGB hex strings. Shortcuts and toggle buttons choose between an
 * on set and an off set by a flag. Mode buttons choose by index, and every index other than 1 and
 * 2 gets the off set.
 */
#include "ModeColours.h"

namespace
{
ModeColours parse (const char* background, const char* text, const char* hover)
{
    return {juce::Colour::fromString (background), juce::Colour::fromString (text), juce::Colour::fromString (hover)};
}
} // namespace

ModeColours getShortcutsButtonColours (bool on)
{
    return on ? parse ("FFD368AC", "FFFFFFFF", "FFDC91C2") : parse ("FF2D2D2D", "FFFFFFFF", "FF4C4C4C");
}

ModeColours getToggleColours (bool on)
{
    return getShortcutsButtonColours (on);
}

ModeColours getModeColours (int modeIndex)
{
    switch (modeIndex)
    {
        case 1:
            return parse ("FFD368AC", "FFFFFFFF", "FFDC91C2");
        case 2:
            return parse ("FFFFFFFF", "FFD368AC", "FFE0A2CB");
        default:
            return parse ("FF2D2D2D", "FFFFFFFF", "FF4C4C4C");
    }
}
