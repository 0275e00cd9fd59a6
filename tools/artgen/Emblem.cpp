/*
 * Draws the emblem in the background's free corner, chosen by the theme's character: a ringed
 * letter, two tape reels joined by tape running past a head, or a sine wave over a faint baseline.
 * Every shape uses the theme's accent colour and is laid out around the given centre in editor
 * pixels.
 */
#include "Emblem.h"

namespace
{
void drawMonogram (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts, juce::Point<float> centre)
{
    // The 56-pixel ring gets a faint second ring 6 pixels further out (68 across); the letter is
    // nudged 1 pixel down inside it.
    const auto ring = juce::Rectangle<float> (56.0f, 56.0f).withCentre (centre);
    g.setColour (theme.accent.withAlpha (0.8f));
    g.drawEllipse (ring, 2.0f);
    g.setColour (theme.accent.withAlpha (0.3f));
    g.drawEllipse (ring.expanded (6.0f), 1.0f);
    g.setColour (theme.accent);
    g.setFont (juce::FontOptions (fonts.black).withHeight (34.0f));
    g.drawText ("Q", ring.translated (0.0f, 1.0f), juce::Justification::centred, false);
}

void drawReel (juce::Graphics& g, const BackgroundTheme& theme, juce::Point<float> centre)
{
    // The rim has radius 20 and the hub radius 6 (reduced by 14 on each side); spokes run from 6
    // to 17, stopping short of the rim.
    const auto outer = juce::Rectangle<float> (40.0f, 40.0f).withCentre (centre);
    g.setColour (theme.accent.withAlpha (0.8f));
    g.drawEllipse (outer, 2.0f);
    g.drawEllipse (outer.reduced (14.0f), 1.5f);

    for (int spoke = 0; spoke < 3; ++spoke)
    {
        // Spokes at 0, 2 pi / 3 and 4 pi / 3.
        const auto angle = juce::MathConstants<float>::twoPi * (float) spoke / 3.0f;
        g.drawLine ({centre.getPointOnCircumference (6.0f, angle), centre.getPointOnCircumference (17.0f, angle)}, 2.0f);
    }
}

void drawTapeReels (juce::Graphics& g, const BackgroundTheme& theme, juce::Point<float> centre)
{
    // Centres 46 apart leave a 6-pixel gap between the 40-pixel reels; raising them 4 keeps the
    // tape and head close to the centre.
    const auto left = centre.translated (-23.0f, -4.0f);
    const auto right = centre.translated (23.0f, -4.0f);
    drawReel (g, theme, left);
    drawReel (g, theme, right);

    // The tape runs from the bottom of one reel past the head to the other.
    const auto tapeY = left.y + 20.0f;
    const auto head = juce::Rectangle<float> (12.0f, 6.0f).withCentre ({centre.x, tapeY + 4.0f});
    g.setColour (theme.accent.withAlpha (0.55f));
    g.drawLine (left.x, tapeY, right.x, tapeY, 1.2f);
    g.fillRoundedRectangle (head, 1.5f);
}

void drawSineWave (juce::Graphics& g, const BackgroundTheme& theme, juce::Point<float> centre)
{
    juce::Path wave;
    constexpr int points = 96;
    for (int i = 0; i <= points; ++i)
    {
        // 97 points with t from 0 to 1: x spans 80 pixels and the wave makes 1.5 cycles; the minus
        // sign lifts the first half-cycle, since y grows downward.
        const auto t = (float) i / (float) points;
        const juce::Point<float> p (centre.x - 40.0f + 80.0f * t,
                                    centre.y - 18.0f * std::sin (juce::MathConstants<float>::twoPi * 1.5f * t));
        i == 0 ? wave.startNewSubPath (p) : wave.lineTo (p);
    }

    g.setColour (theme.accent.withAlpha (0.25f));
    // The baseline is 88 pixels wide, reaching 4 past each end of the wave.
    g.drawLine (centre.x - 44.0f, centre.y, centre.x + 44.0f, centre.y, 1.0f);
    g.setColour (theme.accent);
    g.strokePath (wave, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

void drawEmblem (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts, juce::Point<float> centre)
{
    // With no default case, a character outside these three draws nothing.
    switch (theme.character)
    {
        case BackgroundTheme::Character::quor:
            drawMonogram (g, theme, fonts, centre);
            break;
        case BackgroundTheme::Character::quorter:
            drawTapeReels (g, theme, centre);
            break;
        case BackgroundTheme::Character::clean:
            drawSineWave (g, theme, centre);
            break;
    }
}
