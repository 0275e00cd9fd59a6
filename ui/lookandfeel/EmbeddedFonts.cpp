/*
 * Creates the four embedded typefaces from binary resources, once each, and builds fonts on them.
 * The font makers and typefaceForFont call loadEmbeddedTypefaces first, so every static exists
 * before it is compared or used. withEmbeddedTypeface passes a font already on an embedded face
 * through untouched; otherwise it copies the font's height and styling onto the face
 * typefaceForFont picks. measureTextWidth lays out one line and measures it.
 */
#include "EmbeddedFonts.h"

#include "BinaryData.h"

namespace
{
juce::Typeface::Ptr createTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

juce::FontOptions makeFont (const juce::String& family, float height, int styleFlags,
                            juce::Typeface::Ptr typeface, bool fallback)
{
    loadEmbeddedTypefaces();
    // Options made from a typeface take its name and style; naming them as well
    // would be ignored (and is refused in debug builds).
    const auto options = typeface != nullptr ? juce::FontOptions (typeface).withHeight (height)
                                             : juce::FontOptions (family, height, styleFlags);
    // Only montserratFontWithFallback passes true, letting glyphs missing from the face come from
    // other fonts.
    return options.withFallbackEnabled (fallback);
}

bool isEmbedded (const juce::Typeface::Ptr& t)
{
    // Compares pointers against the four statics; a null typeface never counts as embedded.
    return t != nullptr && (t == montserratMediumTypeface() || t == montserratBoldTypeface() || t == montserratLightTypeface() || t == jostTypeface());
}
} // namespace

const juce::String& montserratFamilyName()
{
    static const juce::String name ("Montserrat");
    return name;
}

const juce::String& jostFamilyName()
{
    static const juce::String name ("Jost");
    return name;
}

juce::Typeface::Ptr montserratMediumTypeface()
{
    static const auto t = createTypeface (BinaryData::MontserratMedium_ttf, BinaryData::MontserratMedium_ttfSize);
    return t;
}

juce::Typeface::Ptr montserratBoldTypeface()
{
    static const auto t = createTypeface (BinaryData::MontserratBold_ttf, BinaryData::MontserratBold_ttfSize);
    return t;
}

juce::Typeface::Ptr montserratLightTypeface()
{
    static const auto t = createTypeface (BinaryData::MontserratLight_ttf, BinaryData::MontserratLight_ttfSize);
    return t;
}

juce::Typeface::Ptr jostTypeface()
{
    static const auto t = createTypeface (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttfSize);
    return t;
}

void loadEmbeddedTypefaces()
{
    montserratMediumTypeface();
    montserratLightTypeface();
    montserratBoldTypeface();
    jostTypeface();
}

juce::FontOptions montserratFont (float height)
{
    // The family name and style flags take effect only if the Medium typeface failed to load and
    // is null.
    return makeFont (montserratFamilyName(), height, juce::Font::plain, montserratMediumTypeface(), false);
}

juce::FontOptions montserratBoldFont (float height)
{
    return makeFont (montserratFamilyName(), height, juce::Font::bold, montserratBoldTypeface(), false);
}

juce::FontOptions jostFont (float height)
{
    return makeFont (jostFamilyName(), height, juce::Font::plain, jostTypeface(), false);
}

juce::FontOptions montserratFontWithFallback (float height)
{
    return makeFont (montserratFamilyName(), height, juce::Font::plain, montserratMediumTypeface(), true);
}

juce::Typeface::Ptr typefaceForFont (const juce::Font& font)
{
    loadEmbeddedTypefaces();
    // Lower-casing makes the match case-insensitive. Because light is checked before boldness, a
    // bold font named "Montserrat Light" still gets Light.
    const auto name = font.getTypefaceName().toLowerCase();
    if (name.contains ("montserrat"))
    {
        if (name.contains ("light"))
            return montserratLightTypeface();
        return font.isBold() ? montserratBoldTypeface() : montserratMediumTypeface();
    }
    if (name.contains ("jost"))
        return jostTypeface();
    return montserratMediumTypeface();
}

int measureTextWidth (const juce::String& text, const juce::FontOptions& options)
{
    const juce::Font font (options);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // The false argument leaves whitespace glyphs out of the box. The ceiling rounds up, so a
    // width of 41.2 gives 42.
    const auto box = glyphs.getBoundingBox (0, -1, false);
    return static_cast<int> (std::ceil (box.getWidth()));
}

juce::Font withEmbeddedTypeface (const juce::Font& font)
{
    if (isEmbedded (font.getTypefacePtr()))
        return font;

    auto typeface = typefaceForFont (font);
    // A failed load gives null; Medium is tried next, and if that is null too the font is returned
    // unchanged.
    if (typeface == nullptr)
        typeface = montserratMediumTypeface();
    if (typeface == nullptr)
        return font;

    // Options built from the typeface take its name and style. Only the listed attributes are
    // carried over from the original font.
    return juce::Font (juce::FontOptions (typeface)
                           .withHeight (font.getHeight())
                           .withHorizontalScale (font.getHorizontalScale())
                           .withKerningFactor (font.getExtraKerningFactor())
                           .withUnderline (font.isUnderlined())
                           .withMetricsKind (font.getMetricsKind())
                           .withFallbackEnabled (font.getFallbackEnabled()));
}
