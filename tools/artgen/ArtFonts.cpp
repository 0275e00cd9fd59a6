/*
 * Reads four typeface files, by fixed name, from one folder into memory and builds typefaces from
 * their bytes; a file that cannot be read leaves its face null.
 */
#include "ArtFonts.h"

namespace
{
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;

    if (!file.loadFileAsData (data))
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

ArtFonts ArtFonts::loadFrom (const juce::File& folder)
{
    return {loadTypeface (folder.getChildFile ("MontserratLight.ttf")),
            loadTypeface (folder.getChildFile ("MontserratMedium.ttf")),
            loadTypeface (folder.getChildFile ("MontserratBold.ttf")),
            loadTypeface (folder.getChildFile ("JostBlack.ttf"))};
}
