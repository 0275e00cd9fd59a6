/*
 * Defines the three background themes. Each has its own mode name, accent, base gradient and panel
 * colour, while all three share one cream text colour; each also carries the character that picks
 * its finish and emblem.
 */
#include "BackgroundTheme.h"

namespace
{
const juce::Colour cream (0xfff2f0e9);
} // namespace

BackgroundTheme BackgroundTheme::quor()
{
    return {"QUOR", juce::Colour (0xffd368ac), juce::Colour (0xff261d25), juce::Colour (0xff1c1c1c),
            juce::Colour (0xff383838), cream, Character::quor};
}

BackgroundTheme BackgroundTheme::quorter()
{
    return {"QUORTER", juce::Colour (0xffe9a23b), juce::Colour (0xff2c2219), juce::Colour (0xff1a1612),
            juce::Colour (0xff40372f), cream, Character::quorter};
}

BackgroundTheme BackgroundTheme::clean()
{
    return {"CLEAN", juce::Colour (0xff62c6cc), juce::Colour (0xff222a30), juce::Colour (0xff161a1d),
            juce::Colour (0xff3d454c), cream, Character::clean};
}

const std::array<BackgroundTheme, 3>& BackgroundTheme::all()
{
    // Built on the first call and reused; its order sets the mode legend's top-to-bottom order in
    // the background art.
    static const std::array<BackgroundTheme, 3> themes{quor(), quorter(), clean()};
    return themes;
}
