/*
 * Tests the embedded font helpers. The four typeface getters must return typefaces whose family
 * and style match their files. typefaceForFont must choose by font name: "light" in any case
 * first, then "montserrat" with bold picking Bold, then "jost", and Montserrat Medium otherwise.
 * The makers must attach one shared typeface at every height. measureTextWidth must leave
 * whitespace out, and withEmbeddedTypeface must move a font without a typeface onto Montserrat
 * Medium.
 */
#include "lookandfeel/EmbeddedFonts.h"

#include <gtest/gtest.h>

namespace
{
// Only the name and the bold flag vary, so typefaceForFont sees just those two inputs; the 14 pt
// height is arbitrary.
juce::Font fontNamed (const juce::String& name, bool bold)
{
    return juce::Font (juce::FontOptions (name, 14.0f, bold ? juce::Font::bold : juce::Font::plain));
}
} // namespace

TEST (EmbeddedFonts, TheFourTypefacesComeFromTheEmbeddedFiles)
{
    struct Case
    {
        juce::Typeface::Ptr typeface;
        const char* family;
        const char* style;
    };
    const Case cases[] = {
        {montserratMediumTypeface(), "Montserrat", "Medium"},
        {montserratBoldTypeface(), "Montserrat", "Bold"},
        {montserratLightTypeface(), "Montserrat", "Light"},
        {jostTypeface(), "Jost", "Black"},
    };
    for (const auto& c : cases)
    {
        // An ASSERT failure returns from the test, so a null typeface is never dereferenced below.
        ASSERT_NE (c.typeface, nullptr) << c.family << " " << c.style;
        EXPECT_EQ (c.typeface->getName(), c.family);
        EXPECT_EQ (c.typeface->getStyle(), c.style);
    }
    EXPECT_EQ (montserratFamilyName(), "Montserrat");
    EXPECT_EQ (jostFamilyName(), "Jost");
}

TEST (EmbeddedFonts, TypefaceChoiceByFontName)
{
    struct Case
    {
        const char* name;
        bool bold;
        // Typeface::Ptr compares by pointer, so each getter must hand out the same object on every
        // call.
        juce::Typeface::Ptr expected;
    };
    const Case cases[] = {
        {"MONTSERRAT LIGHT", true, montserratLightTypeface()}, // "light" wins over bold, any case
        {"Montserrat", true, montserratBoldTypeface()},
        {"Montserrat", false, montserratMediumTypeface()},
        {"Jost", true, jostTypeface()},
        {"Jost Montserrat", false, montserratMediumTypeface()}, // "montserrat" is tested first
        {"Arial", false, montserratMediumTypeface()},
        {"", false, montserratMediumTypeface()},
    };
    // The streamed name and bold flag identify which case failed.
    for (const auto& c : cases)
        EXPECT_EQ (typefaceForFont (fontNamed (c.name, c.bold)), c.expected) << c.name << (c.bold ? " bold" : "");
}

TEST (EmbeddedFonts, MakersAttachTheirTypefaceAndShareIt)
{
    struct Case
    {
        // Each maker takes the font height and returns options already carrying a typeface.
        juce::FontOptions (*maker) (float);
        juce::Typeface::Ptr typeface;
        bool fallback;
    };
    const Case cases[] = {
        {montserratFont, montserratMediumTypeface(), false},
        {montserratBoldFont, montserratBoldTypeface(), false},
        {jostFont, jostTypeface(), false},
        {montserratFontWithFallback, montserratMediumTypeface(), true},
    };
    for (const auto& c : cases)
    {
        const auto small = c.maker (11.0f);
        const auto large = c.maker (30.0f);
        EXPECT_EQ (small.getTypeface(), c.typeface);
        // Heights 11 and 30 must share one typeface object rather than one per size.
        EXPECT_EQ (large.getTypeface(), small.getTypeface());
        EXPECT_EQ (small.getName(), c.typeface->getName());
        EXPECT_EQ (small.getHeight(), 11.0f);
        EXPECT_EQ (small.getFallbackEnabled(), c.fallback);
        // Turning the options into a Font must keep that same typeface.
        EXPECT_EQ (juce::Font (small).getTypefacePtr(), c.typeface);
    }
}

TEST (EmbeddedFonts, MeasuredWidthLeavesWhitespaceOut)
{
    const auto font = montserratFont (16.0f);
    EXPECT_EQ (measureTextWidth ("", font), 0);
    // A string of only spaces measures 0, like the empty one.
    EXPECT_EQ (measureTextWidth ("   ", font), 0);

    const auto word = measureTextWidth ("Quorlithar", font);
    EXPECT_GT (word, 40);
    // A trailing space adds no width.
    EXPECT_EQ (measureTextWidth ("Quorlithar ", font), word);
    // Integer maths: a 60 px word at 16 pt needs more than 90 px at 32 pt.
    EXPECT_GT (measureTextWidth ("Quorlithar", montserratFont (32.0f)), word * 3 / 2);
}

TEST (EmbeddedFonts, AFontWithoutTypefaceIsMovedOntoTheEmbeddedOne)
{
    // Options holding only a height carry no name and no typeface; the height must survive the
    // move.
    const auto plain = withEmbeddedTypeface (juce::Font (juce::FontOptions (17.0f)));
    EXPECT_EQ (plain.getTypefacePtr(), montserratMediumTypeface());
    EXPECT_EQ (plain.getHeight(), 17.0f);

    // A font already on an embedded typeface keeps that typeface.
    const auto light = juce::Font (juce::FontOptions().withTypeface (montserratLightTypeface()).withHeight (12.0f));
    EXPECT_EQ (withEmbeddedTypeface (light).getTypefacePtr(), montserratLightTypeface());
}
