#pragma once

#include "PanelStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Paints a floating surface over `bounds`: a rounded rectangle clipped to
    itself, darkened inside by two blurred shadows, filled with a vertical
    gradient, lit by a sheen at the top and a shade at the bottom, outlined.
    Message thread only. */
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style);

/** One shadow of a panel, drawn as a mask in the context's current fill. */
void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, juce::Colour colour,
                      int blur, float spread, float offsetY);

/** The blurred shadow image for these values, rendered once per process and
    kept (never evicted) in a cache shared by every editor; the reference stays
    valid for the life of the process. */
const juce::Image& getShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blur);

/** A new blurred shadow: the rounded shape in `colour` inside a transparent
    margin of 2 * blur + 6 pixels. A software image, so that it outlives the
    framework's native graphics back-end when the plug-in is unloaded. */
juce::Image makeShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blur);

/** Entries in the shadow cache (tests). */
size_t shadowCacheEntryCount();

/** A slide-in side panel: a plain component painted as the default panel with
    corner radius 12. */
class InfoPanel final : public juce::Component
{
public:
    InfoPanel() = default;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};
