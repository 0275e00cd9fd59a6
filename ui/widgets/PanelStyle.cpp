/*
 * Builds the two panel looks: a near-black default, and one whose top is a lightened and whose
 * bottom a darkened version of an accent colour. In both, shadow1 has the larger blur and alpha
 * and shadow2 the smaller.
 */
#include "PanelStyle.h"

PanelStyle defaultPanelStyle()
{
    PanelStyle s;
    // The fields are given in order: colour, blur, spread, offsetY.
    s.shadow1 = {juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x7A)), 52, 8.0f, 16.0f};
    s.shadow2 = {juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x3B)), 32, 4.0f, 5.0f};
    s.top = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    s.bottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    s.border = juce::Colours::white.withAlpha (0.2f);
    s.highlight = juce::Colours::white.withAlpha (0.1f);
    s.shade = juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x3D));
    s.cornerRadius = 18.0f;
    s.borderThickness = 1.0f;
    return s;
}

PanelStyle tintedPanelStyle (juce::Colour accent)
{
    PanelStyle s;
    s.shadow1 = {juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x4C)), 36, 5.0f, 10.0f};
    // The tighter shadow is also derived from the accent, brightened.
    s.shadow2 = {accent.brighter (0.24f).withAlpha (static_cast<juce::uint8> (0x24)), 24, 2.0f, 2.0f};
    s.top = accent.brighter (0.16f).withAlpha (static_cast<juce::uint8> (0xE6));
    s.bottom = accent.darker (0.24f).withAlpha (static_cast<juce::uint8> (0xD6));
    s.border = juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x2E));
    s.highlight = juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x08));
    s.shade = juce::Colours::black.withAlpha (static_cast<juce::uint8> (0x2E));
    s.cornerRadius = 18.0f;
    s.borderThickness = 1.0f;
    return s;
}

const juce::Colour& panelGreyColour()
{
    // A function-local static, so the returned reference stays valid for the whole process.
    static const auto grey = juce::Colour::fromString ("FF4C4C4C");
    return grey;
}
