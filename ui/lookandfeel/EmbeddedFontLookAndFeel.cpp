/*
 * Routes every font this look-and-feel hands out through the embedded typefaces.
 * getTypefaceForFont maps a font to an embedded face, and each per-widget hook takes the stock V4
 * font and re-targets it with withEmbeddedTypeface. Tooltips share one layout helper, so the
 * measured bounds and the drawn text use the same font, width limit and line balancing.
 */
#include "EmbeddedFontLookAndFeel.h"

#include "EmbeddedFonts.h"

EmbeddedFontLookAndFeel::EmbeddedFontLookAndFeel()
{
    // Creates all four typefaces up front so later font requests find them made.
    loadEmbeddedTypefaces();
}

juce::Typeface::Ptr EmbeddedFontLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto t = typefaceForFont (font))
        return t;
    // Reached when typefaceForFont gives null; this is null too if Medium failed to load.
    return montserratMediumTypeface();
}

juce::Font EmbeddedFontLookAndFeel::getLabelFont (juce::Label& label)
{
    return withEmbeddedTypeface (juce::LookAndFeel_V4::getLabelFont (label));
}

juce::Font EmbeddedFontLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    return withEmbeddedTypeface (juce::LookAndFeel_V4::getTextButtonFont (button, buttonHeight));
}

juce::Font EmbeddedFontLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return withEmbeddedTypeface (juce::LookAndFeel_V4::getComboBoxFont (box));
}

juce::Font EmbeddedFontLookAndFeel::getPopupMenuFont()
{
    return withEmbeddedTypeface (juce::LookAndFeel_V4::getPopupMenuFont());
}

juce::Font EmbeddedFontLookAndFeel::getSliderPopupFont (juce::Slider& slider)
{
    return withEmbeddedTypeface (juce::LookAndFeel_V4::getSliderPopupFont (slider));
}

// getTooltipBounds and drawTooltip both call this, so the box is sized to exactly the text that is
// drawn. Text is 13 px bold, wrapped with balanced lines at 400 px.
juce::TextLayout EmbeddedFontLookAndFeel::layoutTooltip (const juce::String& text, juce::Colour colour) const
{
    constexpr float fontHeight = 13.0f;
    constexpr float maxWidth = 400.0f;

    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (text, withEmbeddedTypeface (juce::FontOptions (fontHeight, juce::Font::bold)), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, maxWidth);
    return layout;
}

juce::Rectangle<int> EmbeddedFontLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                                juce::Rectangle<int> parentArea)
{
    const auto layout = layoutTooltip (tipText, juce::Colours::black);
    // Pads the text by 14 px across and 6 px down; the cast truncates fractions.
    const auto w = static_cast<int> (layout.getWidth() + 14.0f);
    const auto h = static_cast<int> (layout.getHeight() + 6.0f);

    // The tip goes on the side of the pointer nearer the parent's centre. For example, with a
    // centre x of 500, a pointer at x 700 and w 100, left is 700 - 112 = 588. constrainedWithin
    // then pulls any overhang back inside parentArea.
    return juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24,
                                 screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6,
                                 w, h)
        .constrainedWithin (parentArea);
}

void EmbeddedFontLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto bounds = juce::Rectangle<int> (width, height).toFloat();
    constexpr float cornerSize = 5.0f;

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // The half-pixel inset keeps the 1 px outline on pixel centres inside the fill.
    g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 1.0f);

    layoutTooltip (text, findColour (juce::TooltipWindow::textColourId)).draw (g, bounds);
}
