/*
 * Paints the highlight of the logo's hit box. The hover level comes from the hitbox button's own
 * animated value, or from the highlighted and down flags for other buttons. That level is scaled
 * to at most 0.8 alpha and fills a dark rounded rectangle.
 */
#include "QelvoxHitboxLNF.h"

#include "widgets/QelvoxPanelToggleHitboxButton.h"

#include <cmath>

namespace
{
// The logo's hit box animates its own hover; any other button is lit while
// hovered or pressed.
float hoverLevelOf (juce::Button& button, bool highlighted, bool down)
{
    if (auto* hitbox = dynamic_cast<QelvoxPanelToggleHitboxButton*> (&button))
        return hitbox->hoverLevel;
    return (highlighted || down) ? 1.0f : 0.0f;
}
} // namespace

juce::uint8 QelvoxHitboxLNF::highlightAlpha (float level)
{
    const auto alpha = 0.8f * level;
    if (alpha <= 0.0f)
        return 0;
    if (alpha >= 1.0f)
        return 255;
    // For example, level 1 gives 0.8 × 255 = 204, and level 0.5 gives 102.
    return static_cast<juce::uint8> (std::nearbyint (alpha * 255.0f));
}

void QelvoxHitboxLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto level = hoverLevelOf (button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    // Levels this small would give an alpha byte of zero or nearly so, so nothing is filled.
    if (level <= 0.001f)
        return;

    static const auto dark = juce::Colour::fromString ("FF1C1C1C");
    g.setColour (dark.withAlpha (highlightAlpha (level)));
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 12.0f);
}

std::unique_ptr<QelvoxHitboxLNF> createHitboxLookAndFeel()
{
    return std::make_unique<QelvoxHitboxLNF>();
}
