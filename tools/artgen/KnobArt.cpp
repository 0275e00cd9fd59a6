/*
 * Draws one knob image in a fixed 256-unit space that drawKnob scales to the requested pixel size.
 * drawKnob paints four passes in a fixed order: a soft dark edge, the knurled rim, the cap with
 * machined rings, and the pointer. Each pass paints over the ones before it, so this order decides
 * what stays visible. Every gradient is radial about the centre, which keeps the shading unchanged
 * when the image turns. drawKnob derives the cap radius once from the style and passes it to the
 * rim, cap and pointer passes.
 */
#include "KnobArt.h"

namespace
{
// All geometry is in units of a 256-pixel knob and scaled to the image size.
constexpr float unit = 256.0f;
// The centre sits at 128 units. The ambient edge reaches outerRadius + 3 = 127 units, so it stays
// inside the 256-unit square.
constexpr float centre = unit * 0.5f;
constexpr float outerRadius = 124.0f;
constexpr float rimRadius = 117.0f;
// 72 lines spaced evenly around the rim, one every 5 degrees.
constexpr int knurlCount = 72;

juce::ColourGradient radialGradient (juce::Colour inner, juce::Colour outer, float radius)
{
    // The gradient runs from the centre to a point radius units to the right. The true flag makes
    // it radial, so each stop becomes a ring of that colour at every angle.
    return {inner, centre, centre, outer, centre + radius, centre, true};
}

void fillCircle (juce::Graphics& g, float radius)
{
    g.fillEllipse (centre - radius, centre - radius, radius * 2.0f, radius * 2.0f);
}

void strokeCircle (juce::Graphics& g, float radius, float thickness)
{
    g.drawEllipse (centre - radius, centre - radius, radius * 2.0f, radius * 2.0f, thickness);
}

/** A soft dark ring all round the edge, so the knob sits in the panel without
    a shadow on one side. */
void drawAmbientEdge (juce::Graphics& g)
{
    auto gradient = radialGradient (juce::Colours::black.withAlpha (0.0f), juce::Colours::black.withAlpha (0.0f), outerRadius + 3.0f);
    // Both ends of the gradient are transparent. The stops are fractions of 127 units: the darkest
    // stop (alpha 0.55) is at 117/127 - 0.02 ≈ 0.90, and alpha 0.12 is at 124/127 ≈ 0.98. The
    // faint ramp inside that radius is hidden under the rim, which is painted next out to 117.
    gradient.addColour (rimRadius / (outerRadius + 3.0f) - 0.02, juce::Colours::black.withAlpha (0.55f));
    gradient.addColour (outerRadius / (outerRadius + 3.0f), juce::Colours::black.withAlpha (0.12f));
    g.setGradientFill (gradient);
    fillCircle (g, outerRadius + 3.0f);
}

void drawRim (juce::Graphics& g, const KnobStyle& style, float capRadius)
{
    auto gradient = radialGradient (style.rim.brighter (0.25f), style.rim.darker (0.45f), rimRadius);
    // With capFraction 0.78 the cap radius is 91.26. The brighter stop then falls at 0.78, where
    // the cap covers it, and the plain rim colour falls at (91.26 + 117) / 2 / 117 ≈ 0.89. That
    // leaves a visible shift from bright to plain to dark across the exposed band of rim.
    gradient.addColour (capRadius / rimRadius, style.rim.brighter (0.2f));
    gradient.addColour ((capRadius + rimRadius) * 0.5f / rimRadius, style.rim);
    g.setGradientFill (gradient);
    fillCircle (g, rimRadius);

    g.setColour (style.rim.darker (0.8f).withAlpha (0.45f));
    for (int i = 0; i < knurlCount; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) knurlCount;
        // Each knurl is a radial stroke from 108 to 116.5 units, ending just inside the rim edge.
        const auto inner = juce::Point<float> (centre, centre).getPointOnCircumference (rimRadius - 9.0f, angle);
        const auto outer = juce::Point<float> (centre, centre).getPointOnCircumference (rimRadius - 0.5f, angle);
        g.drawLine ({inner, outer}, 1.8f);
    }

    g.setColour (style.rim.brighter (0.6f).withAlpha (0.35f));
    strokeCircle (g, rimRadius - 0.8f, 1.2f);
}

void drawCap (juce::Graphics& g, const KnobStyle& style, float capRadius)
{
    // A dark groove between rim and cap, then the face with machined rings.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // This disc is 3 units wider than the cap. The cap then covers its middle, leaving a 3-unit
    // dark ring as the groove.
    fillCircle (g, capRadius + 3.0f);

    auto gradient = radialGradient (style.cap.brighter (0.18f), style.cap.darker (0.25f), capRadius);
    gradient.addColour (0.7, style.cap);
    g.setGradientFill (gradient);
    fillCircle (g, capRadius);

    // The ring colour contrasts with the cap, so a light cap gets black rings and a dark cap gets
    // white ones.
    const auto ringColour = style.cap.getPerceivedBrightness() > 0.5f ? juce::Colours::black : juce::Colours::white;
    // Rings are spaced 4 units apart, from 6 up to just under capRadius - 2. For a cap radius of
    // 91.26 that gives 21 rings, the last at 86.
    for (float r = 6.0f; r < capRadius - 2.0f; r += 4.0f)
    {
        g.setColour (ringColour.withAlpha (0.035f));
        strokeCircle (g, r, 1.0f);
    }

    g.setColour (ringColour.withAlpha (0.18f));
    strokeCircle (g, capRadius - 1.0f, 1.5f);
}

void drawPointer (juce::Graphics& g, const KnobStyle& style, float capRadius)
{
    const auto top = centre - rimRadius + 5.0f;
    // For capFraction 0.78, top = 128 - 117 + 5 = 16 and bottom ≈ 128 - 71.2 = 56.8. The mark is
    // therefore about 41 units long and 10 units wide, pointing straight up from the cap.
    const auto bottom = centre - capRadius * 0.78f;
    const juce::Rectangle<float> mark (centre - 5.0f, top, 10.0f, bottom - top);

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow is 2 units larger on every side and is drawn first, so it shows as a dark outline
    // around the mark.
    g.fillRoundedRectangle (mark.expanded (2.0f), 7.0f);
    g.setColour (style.pointer);
    g.fillRoundedRectangle (mark, 5.0f);
}
} // namespace

juce::Image drawKnob (int size, const KnobStyle& style)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    // A 128-pixel knob scales by 0.5. All geometry below stays in 256-unit terms.
    g.addTransform (juce::AffineTransform::scale ((float) size / unit));

    const auto capRadius = rimRadius * style.capFraction;
    drawAmbientEdge (g);
    drawRim (g, style, capRadius);
    drawCap (g, style, capRadius);
    drawPointer (g, style, capRadius);
    return image;
}
