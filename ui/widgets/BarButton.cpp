/*
 * Paints and animates the editor's flat button. Hover level and text cross-fade share one 16 ms
 * timer. Each tick reads progress from the animation clock against stored start times, so both
 * animations end 150 ms after they begin, however often ticks arrive. The timer stops only when
 * both animations are done. Each paint uses chooseColours for body and text colours, shapeOf for
 * the fill with its chosen rounded corners, plain or preset-display text, then the outline and the
 * hover ring. Right presses bypass juce::Button, so they never toggle or click.
 */
#include "BarButton.h"

#include "AnimationClock.h"

#include <algorithm>
#include <cmath>

namespace
{
// Length of both the hover fade and the text cross-fade, in milliseconds of animation-clock time.
constexpr float animationMs = 150.0f;

// Each colour is a function-local static, built once on first use rather than during static
// initialisation.
const juce::Colour& lightTextColour()
{
    static const auto c = juce::Colour::fromString ("FFF2F0E9");
    return c;
}
const juce::Colour& darkTextColour()
{
    static const auto c = juce::Colour::fromString ("FF1C1C1C");
    return c;
}
const juce::Colour& barRestColour()
{
    static const auto c = juce::Colour::fromString ("FF383838");
    return c;
}
const juce::Colour& greyColour()
{
    static const auto c = juce::Colour::fromString ("FF4C4C4C");
    return c;
}
const juce::Colour& accentColour()
{
    static const auto c = juce::Colour::fromString ("FFD368AC");
    return c;
}

// Alpha byte of an opacity: rounded to nearest, halves to even.
juce::uint8 alphaByte (float v)
{
    if (v <= 0.0f)
        return 0;
    if (v >= 1.0f)
        return 255;
    // Example: 0.5 gives 127.5, which nearbyint under the default rounding mode turns into 128.
    return static_cast<juce::uint8> (std::nearbyint (v * 255.0f));
}

// Fraction of the fade elapsed since start, clamped to 0..1; e.g. 75 ms gives 0.5. A start later
// than now gives a negative difference and so 0.
float progressSince (juce::uint32 start)
{
    const auto elapsed = (float) AnimationClock::elapsedMs (start, AnimationClock::now());
    return juce::jlimit (0.0f, 1.0f, elapsed / animationMs);
}
} // namespace

BarButton::BarButton (const juce::String& name, const juce::Font& textFont)
    : juce::Button (name), font (textFont)
{
}

BarButton::~BarButton()
{
    stopTimer();
}

void BarButton::setCornerRadius (float radius)
{
    cornerRadius = radius;
    // Any radius above 0.001 switches rounding back on for all four corners, so per-corner flags
    // must be set after this call.
    roundTopLeft = roundTopRight = roundBottomLeft = roundBottomRight = radius > 0.001f;
    repaint();
}

// Ends any running cross-fade, so the timer's next tick and paintNormalText draw only the new text
// at full strength.
void BarButton::setTextImmediate (const juce::String& newText)
{
    setButtonText (newText);
    fadeFromText = newText;
    textFade = 1.0f;
    textFading = false;
    repaint();
}

void BarButton::setTextAnimated (const juce::String& newText)
{
    // While a fade runs, even the same text restarts it, with the current target as the outgoing
    // text and the older outgoing text dropped.
    if (newText == getButtonText() && ! textFading)
        return;

    fadeFromText = getButtonText();
    textFading = true;
    textFade = 0.0f;
    setButtonText (newText);
    textFadeStartTime = AnimationClock::now();
    startTimer (16);
    repaint();
}

void BarButton::setToggleVisual (bool shouldLookToggled)
{
    if (toggleVisual == shouldLookToggled)
        return;

    toggleVisual = shouldLookToggled;
    repaint();
}

void BarButton::setHoverTarget (float level)
{
    // Starts from the current level, not the old target, so a reversal mid-way continues smoothly.
    // Example: at 0.4 on the way to 1, a mouse exit fades from 0.4 to 0 over the full 150 ms.
    hoverStart = hoverLevel;
    hoverTarget = juce::jlimit (0.0f, 1.0f, level);
    hoverStartTime = AnimationClock::now();
    startTimer (16);
}

void BarButton::timerCallback()
{
    // Recomputed on every tick even after the hover has finished; t then stays 1 and hoverLevel
    // stays at its target.
    const float t = progressSince (hoverStartTime);
    hoverLevel = hoverStart + (hoverTarget - hoverStart) * t;

    if (textFading)
    {
        textFade = progressSince (textFadeStartTime);
        if (textFade >= 1.0f)
        {
            textFade = 1.0f;
            textFading = false;
            fadeFromText = getButtonText();
        }
    }
    else
    {
        textFade = 1.0f;
    }

    // Keeps ticking while either animation is unfinished, so a running text fade keeps the hover
    // updating and vice versa.
    if (t >= 1.0f && ! textFading)
        stopTimer();
    repaint();
}

void BarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    setHoverTarget (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    // While "menuHoverLock" is true, leaving keeps the level where it is. Clearing the property
    // alone does not lower it; only a later setHoverTarget (0) does.
    if (! (bool) getProperties().getWithDefault ("menuHoverLock", false))
        setHoverTarget (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // The framework button never sees this press: no state change, no click.
        rightClickActive = true;
        setHoverTarget (1.0f);
        if (onRightClick)
        {
            auto handler = onRightClick; // the handler may replace or clear onRightClick
            handler (e);
        }
        return;
    }

    // Cleared so that a left release following an earlier right press reaches the framework.
    rightClickActive = false;
    juce::Button::mouseDown (e);
    setHoverTarget (1.0f);
}

void BarButton::mouseUp (const juce::MouseEvent& e)
{
    // Swallows the release that belongs to a right press, so the framework never sees an up
    // without its down.
    if (rightClickActive)
    {
        rightClickActive = false;
        return;
    }

    juce::Button::mouseUp (e);
}

bool BarButton::keyPressed (const juce::KeyPress&)
{
    return false; // keys travel on to the editor's shortcuts
}

// Panel style starts from fixed or custom colours and tints toward the "hoverARGB" colour or the
// accent. Bar style blends from rest to grey by hover, which counts as 0 when disabled; plain
// style is always grey.
BarButton::Colours BarButton::chooseColours() const
{
    if (panelStyle)
    {
        Colours c { juce::Colour::fromString ("FF2D2D2D"), juce::Colours::white };
        if (useCustomColours)
            c = { customBackground, customText };

        const auto& props = getProperties();
        const bool hasHoverProperty = props.contains ("hoverARGB");
        const auto hoverColour = hasHoverProperty
                                     ? juce::Colour ((juce::uint32) (juce::int64) props["hoverARGB"])
                                     : accentColour();

        // Needs hoverTint or a "hoverARGB" property. Example: hoverLevel 0.5 gives the midpoint
        // between the body and hover colours.
        if ((hoverTint || hasHoverProperty) && hoverLevel > 0.001f)
            c.body = c.body.interpolatedWith (hoverColour, std::min (hoverLevel, 1.0f));
        // In panel style lightText forces white text over custom colours and regardless of the
        // enabled state.
        if (lightText)
            c.text = juce::Colours::white;
        return c;
    }

    const bool enabled = isEnabled();
    const float h = enabled ? juce::jlimit (0.0f, 1.0f, hoverLevel) : 0.0f;
    const auto body = barStyle ? barRestColour().interpolatedWith (greyColour(), h) : greyColour();
    // Outside panel style, text is light only when enabled and lightText, toggle state or
    // toggleVisual is set.
    const bool light = enabled && (lightText || getToggleState() || toggleVisual);
    return { body, light ? lightTextColour() : darkTextColour() };
}

juce::Path BarButton::shapeOf (juce::Rectangle<float> area, float radius) const
{
    juce::Path p;
    const bool anyCorner = roundTopLeft || roundTopRight || roundBottomLeft || roundBottomRight;

    // A radius at or below 0.001, or all four corner flags off, gives a plain rectangle.
    if (radius > 0.001f && anyCorner)
        p.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius, radius,
                               roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
    else
        p.addRectangle (area);
    return p;
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds().toFloat();
    const float w = bounds.getWidth(), h = bounds.getHeight();
    const auto colours = chooseColours();

    g.setColour (colours.body);
    g.fillPath (shapeOf (bounds, cornerRadius));

    g.setColour (colours.text);
    g.setFont (font);
    const float indent = (float) textIndent;
    // The text area is inset by textIndent on both sides. Example: width 100 and indent 8 give x 8
    // and width 84; a width under twice the indent gives 0, never negative.
    const float available = std::max (std::max (w - indent, 0.0f) - indent, 0.0f);
    const juce::Rectangle<float> textArea (indent, 0.0f, available, h);

    if ((bool) getProperties().getWithDefault ("isPresetDisplay", false))
        paintPresetDisplay (g, colours.text, textArea);
    else
        paintNormalText (g, colours.text, textArea);

    const juce::PathStrokeType thinStroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    if (drawOutline)
    {
        g.setColour (juce::Colour::fromString ("FF1c1c1c"));
        // A 2 px stroke centred 1 px inside the edge covers the outermost 2 px within bounds. Its
        // radius shrinks by the same 1 px so it follows the fill's curve.
        g.strokePath (shapeOf ({ 1.0f, 1.0f, std::max (w - 2.0f, 0.0f), std::max (h - 2.0f, 0.0f) },
                               std::max (cornerRadius - 1.0f, 0.0f)),
                      juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Plain style only: a 1 px white ring whose alpha follows hoverLevel, drawn on half-pixel
    // coordinates so it covers exactly the outermost pixels.
    if (! panelStyle && ! barStyle && hoverLevel > 0.001f)
    {
        g.setColour (juce::Colours::white.withAlpha (alphaByte (hoverLevel)));
        g.strokePath (shapeOf ({ 0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f) },
                               std::max (cornerRadius - 0.5f, 0.0f)),
                      thinStroke);
    }
}

void BarButton::paintNormalText (juce::Graphics& g, juce::Colour textColour, juce::Rectangle<float> area) const
{
    const juce::Justification placement (justification);

    // Outgoing text is drawn at 1 - textFade and incoming text at textFade. Example: 0.25 gives
    // alphas 191 and 64. Outside a fade the colour keeps its own alpha.
    if (textFading && fadeFromText.isNotEmpty())
    {
        g.setColour (textColour.withAlpha (alphaByte (1.0f - textFade)));
        g.drawText (fadeFromText, area, placement, true);
        g.setColour (textColour.withAlpha (alphaByte (textFade)));
    }

    g.drawText (getButtonText(), area, placement, true);
}

void BarButton::paintPresetDisplay (juce::Graphics& g, juce::Colour textColour, juce::Rectangle<float> area) const
{
    const auto& props = getProperties();
    // Falls back to the button text when the "presetName" property is absent.
    const auto name = props.contains ("presetName") ? props["presetName"].toString() : getButtonText();
    const juce::String mark = (bool) props.getWithDefault ("presetDirty", false) ? "*" : "";

    const float a = area.getWidth();
    const auto markWidth = (float) textWidth (mark, font);
    // Room for the name is the width minus two padding spaces and the mark. Example: area 120,
    // space 4 and mark 6 leave 106.
    const float nameRoom = std::max (a - 2.0f * (float) textWidth (" ", font) - markWidth, 0.0f);
    const auto label = " " + elide (name, nameRoom, font) + " ";
    const auto labelWidth = (float) textWidth (label, font);

    // Name and mark are centred together when they fit.
    float x = area.getX();
    // Example: area 120, label 60 and mark 6 start at x + 27. When they do not fit, they start at
    // the left edge.
    if (labelWidth + markWidth < a)
        x += (a - (labelWidth + markWidth)) / 2.0f;
    // Centres the font's line height vertically, then adds the ascent to reach the baseline.
    const float baseline = (area.getHeight() - font.getHeight()) / 2.0f + font.getAscent();

    g.setColour (textColour);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, label, x, baseline);
    // The mark is laid out separately right after the padded label, so elision never removes it.
    if (mark.isNotEmpty())
        glyphs.addLineOfText (font, mark, x + labelWidth, baseline);
    glyphs.draw (g);
}

int BarButton::textWidth (const juce::String& s, const juce::Font& font)
{
    return s.isEmpty() ? 0 : juce::GlyphArrangement::getStringWidthInt (font, s);
}

juce::String BarButton::elide (const juce::String& s, float maxWidth, const juce::Font& font)
{
    // Empty text or no room gives an empty string.
    if (s.isEmpty() || maxWidth <= 0.0f)
        return {};
    if ((float) textWidth (s, font) <= maxWidth)
        return s;

    const juce::String dots ("...");
    // If even the dots do not fit, the dots are returned anyway.
    if ((float) textWidth (dots, font) >= maxWidth)
        return dots;

    // Binary search for the longest prefix that still fits with the dots appended. Length low
    // always fits, since 0 means just the dots checked above; no length above high does.
    int low = 0, high = s.length();
    while (low < high)
    {
        // Rounds up so that low = mid always makes progress; rounding down would loop forever once
        // high is low + 1.
        const int mid = (low + high + 1) / 2;
        if ((float) textWidth (s.substring (0, mid) + dots, font) <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return s.substring (0, low) + dots;
}
