#pragma once

#include <juce_graphics/juce_graphics.h>

/** One soft shadow of a panel. Only the colour's alpha reaches the screen. */
struct PanelShadow
{
    juce::Colour colour;
    int blur = 0;         // blur radius in pixels
    float spread = 0.0f;  // pixels by which the shape exceeds the panel on every side
    float offsetY = 0.0f; // downward shift in pixels
};

/** How drawPanel paints a floating surface. Copied freely. */
struct PanelStyle
{
    PanelShadow shadow1; // the wider shadow
    PanelShadow shadow2; // the tighter shadow
    juce::Colour top, bottom, border, highlight, shade;
    float cornerRadius = 18.0f;
    float borderThickness = 1.0f;
};

PanelStyle defaultPanelStyle();
PanelStyle tintedPanelStyle (juce::Colour accent);

/** The grey shared by the preset browser and the bar buttons (FF4C4C4C). */
const juce::Colour& panelGreyColour();
