/*
 * Paints one themed editor background into a double-size image while drawing in editor
 * coordinates. It positions every panel, dial, caption and label from ArtLayout so they sit under
 * the editor's controls. The helpers share only the Graphics context they are given. Each helper
 * paints over what came before, so drawBackground's call order decides what covers what. A surface
 * finish is then applied to the finished pixels.
 */
#include "BackgroundArt.h"

#include "ArtLayout.h"
#include "Emblem.h"
#include "SurfaceFinish.h"

using namespace ArtLayout;

namespace
{
// All drawing uses editor pixels and the scale transform maps them onto the image, so 752 x 608
// becomes 1504 x 1216.
constexpr float pixelScale = 2.0f;

// The framework's default rotary travel, which the knobs keep: 0.8 pi either side of twelve o'clock.
constexpr float dialSweep = 0.8f * juce::MathConstants<float>::pi;

struct DialGeometry
{
    // Every radius after knobRadius is an offset outward from the knob's edge and is added to
    // knobRadius when drawn.
    float knobRadius, arcGap, tickStart, minorTickEnd, majorTickEnd;
    int ticks;
    // Measured downward from the dial's centre.
    float captionOffset;
};

// Mix arc at 62 + 7 = 69, ticks from 71 to 75 (minor) or 78 (major); small arc at 34, ticks from
// 36 to 39 or 41.
constexpr DialGeometry mixDial{62.0f, 7.0f, 9.0f, 13.0f, 16.0f, 11, 80.0f};
constexpr DialGeometry smallDial{29.0f, 5.0f, 7.0f, 10.0f, 12.0f, 7, 46.0f};

juce::Font fontOf (const juce::Typeface::Ptr& face, float height, float kerning = 0.0f)
{
    return juce::FontOptions (face).withHeight (height).withKerningFactor (kerning);
}

void drawText (juce::Graphics& g, const juce::Font& font, juce::Colour colour, const juce::String& text,
               juce::Point<float> centre, float width = 120.0f)
{
    g.setFont (font);
    g.setColour (colour);
    // A box of the given width, one font height plus 4 tall, centred on the point; overflowing
    // text is not ellipsised.
    g.drawText (text, juce::Rectangle<float> (width, font.getHeight() + 4.0f).withCentre (centre), juce::Justification::centred, false);
}

void drawGlow (juce::Graphics& g, juce::Colour colour, juce::Point<float> centre, float radius, float alpha)
{
    // Radial fill from alpha at the centre to clear at radius, filled only within that circle.
    g.setGradientFill ({colour.withAlpha (alpha), centre, colour.withAlpha (0.0f), centre.translated (radius, 0.0f), true});
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void drawBase (juce::Graphics& g, const BackgroundTheme& theme)
{
    g.setGradientFill ({theme.baseTop, 0.0f, 0.0f, theme.baseBottom, 0.0f, (float) editorHeight, false});
    g.fillAll();
    // This glow sits near the middle of the mix panel (24 to 520 across, 76 to 460 down); the next
    // one lights the top right.
    drawGlow (g, theme.accent, {272.0f, 270.0f}, 420.0f, 0.13f);
    drawGlow (g, theme.accent, {700.0f, 30.0f}, 260.0f, 0.10f);
}

void drawVignette (juce::Graphics& g)
{
    const juce::Point<float> centre (editorWidth * 0.5f, editorHeight * 0.5f);
    // Clear out to 0.55 of the 466-pixel radius (about 256 pixels from the centre), then darkening
    // to half-opaque black at the radius.
    juce::ColourGradient gradient (juce::Colours::black.withAlpha (0.0f), centre, juce::Colours::black.withAlpha (0.5f),
                                   centre.translated (editorWidth * 0.62f, 0.0f), true);
    gradient.addColour (0.55, juce::Colours::black.withAlpha (0.0f));
    g.setGradientFill (gradient);
    g.fillAll();
}

void drawTopBar (juce::Graphics& g, const BackgroundTheme& theme)
{
    g.setGradientFill ({juce::Colours::black.withAlpha (0.55f), 0.0f, 0.0f, juce::Colours::black.withAlpha (0.3f), 0.0f,
                        topBarHeight, false});
    g.fillRect (0.0f, 0.0f, (float) editorWidth, topBarHeight);

    // An accent line on the bar's last row (59) over a black line on row 60 gives the bar a lit
    // edge above a shadow.
    g.setColour (theme.accent.withAlpha (0.6f));
    g.fillRect (0.0f, topBarHeight - 1.0f, (float) editorWidth, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (0.0f, topBarHeight, (float) editorWidth, 1.0f);
}

/** The word mark, fitted into the logo's hit box at the top left. */
void drawLogo (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts)
{
    constexpr float height = 27.0f;
    const auto mark = fontOf (fonts.black, height);
    const auto rest = fontOf (fonts.light, height);
    const auto markWidth = juce::GlyphArrangement::getStringWidth (mark, "QUOR");
    const auto restWidth = juce::GlyphArrangement::getStringWidth (rest, "LITHAR");
    // Shrinks both words together so their combined width fits 128 - 8 = 120 pixels, and never
    // enlarges them: a combined width of 150 gives fit 0.8 and height 21.6.
    const auto fit = juce::jmin (1.0f, (logoArea.getWidth() - 8.0f) / (markWidth + restWidth));

    auto row = juce::Rectangle<float> ((markWidth + restWidth) * fit, 30.0f).withCentre ({logoArea.getCentreX(), 25.0f});
    g.setColour (theme.accent);
    g.setFont (mark.withHeight (height * fit));
    // removeFromLeft takes the first word's scaled width and leaves the remainder of the row for
    // the second word, so the two abut.
    g.drawText ("QUOR", row.removeFromLeft (markWidth * fit), juce::Justification::centredLeft, false);
    g.setColour (theme.text);
    g.setFont (rest.withHeight (height * fit));
    g.drawText ("LITHAR", row, juce::Justification::centredLeft, false);

    drawText (g, fontOf (fonts.medium, 8.0f, 0.5f), theme.text.withAlpha (0.45f), "QELVOX", {logoArea.getCentreX(), 46.0f});
}

void drawPanel (juce::Graphics& g, const BackgroundTheme& theme, juce::Rectangle<float> area)
{
    constexpr float corner = 12.0f;

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow's corner radius grows by the same 3 pixels as its rectangle, so the corners stay
    // concentric.
    g.fillRoundedRectangle (area.expanded (3.0f), corner + 3.0f);

    g.setGradientFill ({theme.panel.brighter (0.08f), 0.0f, area.getY(), theme.panel.darker (0.35f), 0.0f, area.getBottom(), false});
    g.fillRoundedRectangle (area, corner);

    // A faint light line half a pixel inside and a dark one half a pixel outside bevel the edge.
    g.setColour (theme.text.withAlpha (0.08f));
    g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area.expanded (0.5f), corner + 0.5f, 1.0f);
}

/** An engraved groove: a dark line with a faint highlight below or beside it. */
void drawGroove (juce::Graphics& g, const BackgroundTheme& theme, juce::Line<float> line)
{
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawLine (line, 1.0f);
    g.setColour (theme.text.withAlpha (0.06f));
    g.drawLine (line.getStartX() + 1.0f, line.getStartY() + 1.0f, line.getEndX() + 1.0f, line.getEndY() + 1.0f, 1.0f);
}

/** The recess a knob sits in, with its travel arc and scale ticks. */
void drawDial (juce::Graphics& g, const BackgroundTheme& theme, juce::Point<float> centre, const DialGeometry& dial)
{
    const auto wellRadius = dial.knobRadius + 10.0f;
    juce::ColourGradient well (juce::Colours::black.withAlpha (0.6f), centre, juce::Colours::black.withAlpha (0.0f),
                               centre.translated (wellRadius, 0.0f), true);
    // The dark stop falls at the knob's edge: 62 / 72, about 0.86, for a mix dial, so the shade
    // fades to clear only in the last 10 pixels.
    well.addColour (dial.knobRadius / wellRadius, juce::Colours::black.withAlpha (0.5f));
    g.setGradientFill (well);
    g.fillEllipse (juce::Rectangle<float> (wellRadius * 2.0f, wellRadius * 2.0f).withCentre (centre));

    juce::Path arc;
    const auto arcRadius = dial.knobRadius + dial.arcGap;
    // addCentredArc and getPointOnCircumference both measure angles clockwise from twelve o'clock,
    // so the arc and the ticks span the same sweep.
    arc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, -dialSweep, dialSweep, true);
    g.setColour (theme.accent.withAlpha (0.4f));
    g.strokePath (arc, juce::PathStrokeType (1.2f));

    for (int i = 0; i < dial.ticks; ++i)
    {
        // Evenly spaced from -sweep to +sweep: with 11 ticks each step is 1.6 pi / 10 = 0.16 pi.
        const auto angle = -dialSweep + 2.0f * dialSweep * (float) i / (float) (dial.ticks - 1);
        // Major ticks are 0, 5 and 10 for 11 ticks and 0, 3 and 6 for 7; because both counts are
        // odd, the middle one points to twelve o'clock.
        const auto major = i == 0 || i == dial.ticks - 1 || i == dial.ticks / 2;
        const auto end = dial.knobRadius + (major ? dial.majorTickEnd : dial.minorTickEnd);
        g.setColour (theme.text.withAlpha (major ? 0.8f : 0.4f));
        g.drawLine ({centre.getPointOnCircumference (dial.knobRadius + dial.tickStart, angle),
                     centre.getPointOnCircumference (end, angle)},
                    major ? 1.6f : 1.0f);
    }
}

void drawDials (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts)
{
    const auto mixCaption = fontOf (fonts.bold, 13.0f, 0.18f);
    for (const auto& dial : mixDials)
    {
        drawDial (g, theme, dial.centre, mixDial);
        drawText (g, mixCaption, theme.text.withAlpha (0.92f), dial.caption, dial.centre.translated (0.0f, mixDial.captionOffset));
    }

    const auto smallCaption = fontOf (fonts.medium, 10.0f, 0.16f);
    for (const auto& dial : smallDials)
    {
        drawDial (g, theme, dial.centre, smallDial);
        drawText (g, smallCaption, theme.text.withAlpha (0.92f), dial.caption, dial.centre.translated (0.0f, smallDial.captionOffset));
    }

    // The horizontal groove lies midway between the mix rows (176 and 368). The vertical one lies
    // midway between the knobs at x 464 and 584.
    drawGroove (g, theme, {mixPanel.getX() + 24.0f, 272.0f, mixPanel.getRight() - 24.0f, 272.0f});
    drawGroove (g, theme, {524.0f, bottomPanel.getY() + 14.0f, 524.0f, bottomPanel.getBottom() - 14.0f});
}

/** The slot behind the LED columns, a tick at each LED row and the level of a few rows. */
void drawMeterHousing (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts)
{
    const auto slot = meterLeds.expanded (8.0f, 6.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRoundedRectangle (slot, 8.0f);
    g.setColour (theme.text.withAlpha (0.07f));
    g.drawRoundedRectangle (slot.expanded (0.5f), 8.5f, 1.0f);

    struct Mark
    {
        int led;
        const char* text;
    };
    // Each mark names an LED row counted from the bottom; rows without a mark get a tick but no
    // label.
    const Mark marks[]{{14, "0"}, {13, "-3"}, {11, "-10"}, {8, "-18"}, {5, "-30"}, {2, "-45"}, {0, "-65"}};
    // 270 / 15 gives 18-pixel rows; rowCentre(0) = 399 - 9 = 390 and rowCentre(14) = 399 - 261 =
    // 138.
    const auto pitch = meterLeds.getHeight() / (float) meterLedCount;
    const auto rowCentre = [pitch] (int led)
    { return meterLeds.getBottom() - pitch * ((float) led + 0.5f); };

    for (int led = 0; led < meterLedCount; ++led)
    {
        // The top four rows (11 to 14) get accent ticks, drawn 9 pixels left of the slot.
        g.setColour ((led >= 11 ? theme.accent : theme.text).withAlpha (0.55f));
        g.fillRect (slot.getX() - 9.0f, rowCentre (led) - 0.5f, 5.0f, 1.0f);
    }

    const auto labelFont = fontOf (fonts.medium, 9.0f);
    for (const auto& mark : marks)
        drawText (g, labelFont, theme.text.withAlpha (0.6f), mark.text, {slot.getRight() + 14.0f, rowCentre (mark.led)}, 24.0f);

    drawText (g, fontOf (fonts.bold, 11.0f, 0.2f), theme.text.withAlpha (0.92f), "LEVEL", {meterLeds.getCentreX(), meterPanel.getY() + 24.0f});
}

/** The three characters listed beside the meter, the theme's own one lit. */
void drawModeLegend (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts)
{
    constexpr float left = 650.0f;
    drawText (g, fontOf (fonts.bold, 11.0f, 0.2f), theme.text.withAlpha (0.92f), "MODE", {680.0f, meterPanel.getY() + 24.0f});

    // Rows are 22 pixels apart, so the three themes land at 134, 156 and 178.
    float y = 134.0f;
    for (const auto& mode : BackgroundTheme::all())
    {
        // The current theme is matched by mode name, so any theme sharing that name would also be
        // lit.
        const auto current = mode.modeName == theme.modeName;
        const auto dot = juce::Rectangle<float> (7.0f, 7.0f).withCentre ({left + 3.5f, y});

        g.setColour (current ? theme.accent : theme.text.withAlpha (0.35f));
        current ? g.fillEllipse (dot) : g.drawEllipse (dot.reduced (0.5f), 1.0f);

        g.setFont (fontOf (current ? fonts.bold : fonts.medium, 9.5f, 0.1f));
        g.setColour (current ? theme.text : theme.text.withAlpha (0.45f));
        g.drawText (mode.modeName, juce::Rectangle<float> (left + 12.0f, y - 7.0f, 70.0f, 14.0f), juce::Justification::centredLeft, false);
        y += 22.0f;
    }
}

void drawModeBadge (juce::Graphics& g, const BackgroundTheme& theme, const ArtFonts& fonts)
{
    // The badge is 152 by 30 at y 416; a corner radius of 15, half its height, rounds the ends
    // fully.
    const juce::Rectangle<float> badge (meterPanel.getX() + 20.0f, 416.0f, meterPanel.getWidth() - 40.0f, 30.0f);
    drawGlow (g, theme.accent, badge.getCentre(), 70.0f, 0.18f);

    g.setColour (theme.accent.withAlpha (0.75f));
    g.drawRoundedRectangle (badge, 15.0f, 1.2f);
    g.setColour (theme.accent);
    g.setFont (fontOf (fonts.black, 17.0f, 0.12f));
    g.drawText (theme.modeName, badge, juce::Justification::centred, false);
}

/** A field of dots that fades in towards the right edge, where the panels leave the base visible. */
void drawHalftone (juce::Graphics& g, const BackgroundTheme& theme)
{
    for (float y = 70.0f; y < (float) editorHeight; y += 8.0f)
        for (float x = 520.0f; x < (float) editorWidth; x += 8.0f)
        {
            // Rises rightward and downward: 0 at x 520, and at (744, 600) it is 224/232 x 600/608,
            // about 0.95, giving alpha about 0.11.
            const auto fade = juce::jlimit (0.0f, 1.0f, (x - 520.0f) / 232.0f * (y / (float) editorHeight));
            g.setColour (theme.accent.withAlpha (0.12f * fade));
            g.fillEllipse (x - 1.2f, y - 1.2f, 2.4f, 2.4f);
        }
}
} // namespace

juce::Image drawBackground (const BackgroundTheme& theme, const ArtFonts& fonts)
{
    // The final true clears the image, so anything left unpainted stays transparent.
    juce::Image image (juce::Image::ARGB, (int) (editorWidth * pixelScale), (int) (editorHeight * pixelScale), true);
    {
        // The Graphics context lives only in this block and is gone before applySurfaceFinish
        // works on the image.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (pixelScale));

        drawBase (g, theme);
        drawHalftone (g, theme);
        drawVignette (g);
        drawTopBar (g, theme);
        drawLogo (g, theme, fonts);

        for (const auto& panel : {mixPanel, meterPanel, bottomPanel})
            drawPanel (g, theme, panel);

        drawDials (g, theme, fonts);
        drawMeterHousing (g, theme, fonts);
        drawModeLegend (g, theme, fonts);
        drawModeBadge (g, theme, fonts);
        drawEmblem (g, theme, fonts, emblemCentre);
    }
    applySurfaceFinish (image, theme);
    return image;
}
