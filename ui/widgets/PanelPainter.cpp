/*
 * Paints the editor's floating panels and keeps their blurred shadows. drawPanel clips to the
 * rounded shape, draws both shadows through drawPanelShadow, then draws the gradient fill, sheen,
 * shade and border. Each shadow image comes from getShadowImage. It looks the image up in a
 * process-wide map keyed by size, radius, blur and colour, and otherwise has makeShadowImage
 * render and blur it once.
 */
#include "PanelPainter.h"

#include "StackBlur.h"

#include <array>
#include <map>

namespace
{
using ShadowKey = std::array<int, 5>; // width, height, radius x 100, blur, colour bits

std::map<ShadowKey, juce::Image>& shadowCache()
{
    static std::map<ShadowKey, juce::Image> cache;
    return cache;
}

int shadowMargin (int blur)
{
    // Room on each side for the blur to spread without being cut off; blur 52 gives 110 px.
    return 2 * blur + 6;
}
} // namespace

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style)
{
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    const auto r = style.cornerRadius;

    juce::Path shape;
    shape.addRoundedRectangle (x, y, w, h, r, r, true, true, true, true);

    juce::Graphics::ScopedSaveState saved (g);
    // Everything after this, shadows included, lands only inside the panel shape, so the shadows
    // darken the panel's own edges.
    g.reduceClipRegion (shape);

    for (const auto* s : {&style.shadow1, &style.shadow2})
        drawPanelShadow (g, bounds, r, s->colour, s->blur, s->spread, s->offsetY);

    // Drawn after the shadows, so a translucent top or bottom colour lets them show through.
    g.setGradientFill (juce::ColourGradient (style.top, x, y, style.bottom, x, y + h, false));
    g.fillRoundedRectangle (bounds, r);

    const auto x1 = x + 1.5f, y1 = y + 1.5f;
    const auto w1 = std::max (w - 3.0f, 0.0f), h1 = std::max (h - 3.0f, 0.0f);
    const auto cx = x1 + w1 / 2.0f;

    // The sheen covers at most the top 46% of the panel and the shade at most the bottom 52%. Both
    // sit inside a 1.5 px inset and are never taller than it.
    const auto sheenHeight = std::min (h1, 0.46f * h);
    g.setGradientFill (juce::ColourGradient (style.highlight, cx, y1, style.highlight.withAlpha (0.0f), cx,
                                             y1 + sheenHeight, false));
    g.fillRect (juce::Rectangle<float> (x1, y1, w1, sheenHeight));

    const auto shadeHeight = std::min (h1, 0.52f * h);
    const auto shadeTop = y1 + h1 - shadeHeight;
    g.setGradientFill (juce::ColourGradient (style.shade.withAlpha (0.0f), cx, shadeTop, style.shade, cx,
                                             shadeTop + shadeHeight, false));
    g.fillRect (juce::Rectangle<float> (x1, shadeTop, w1, shadeHeight));

    g.setColour (style.border);
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f), r,
                            style.borderThickness);
}

void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, juce::Colour colour,
                      int blur, float spread, float offsetY)
{
    // A fully transparent shadow would draw nothing, so no image is rendered or cached for it.
    if (colour.getAlpha() == 0)
        return;

    // Clamping blur to 2 here, as getShadowImage does, keeps the placement margin equal to the one
    // baked into the image. For example, bounds 100 x 50, spread 8 and blur 52 give a 116 x 66
    // shape, a margin of 110 and a 336 x 286 image drawn 118 px up and left of the panel, plus
    // offsetY.
    const auto b = std::max (blur, 2);
    const auto m = shadowMargin (b);
    const auto ws = std::max (juce::roundToInt (std::max (bounds.getWidth() + 2.0f * spread, 0.0f)), 1);
    const auto hs = std::max (juce::roundToInt (std::max (bounds.getHeight() + 2.0f * spread, 0.0f)), 1);
    const auto& image = getShadowImage (ws, hs, cornerRadius, colour, b);

    const auto left = juce::roundToInt (bounds.getX() - spread);
    const auto top = juce::roundToInt (bounds.getY() - spread + offsetY);
    if (image.isValid() && ! g.isClipEmpty())
        g.drawImageAt (image, left - m, top - m, true);
}

const juce::Image& getShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blur)
{
    // The radius is stored in hundredths, so radii that round to the same hundredth share one
    // image.
    const ShadowKey key{std::max (width, 1), std::max (height, 1), juce::roundToInt (cornerRadius * 100.0f),
                        std::max (blur, 2), static_cast<int> (colour.getARGB())};
    auto& cache = shadowCache();
    if (const auto found = cache.find (key); found != cache.end())
        return found->second;

    return cache.emplace (key, makeShadowImage (key[0], key[1], cornerRadius, colour, key[3])).first->second;
}

juce::Image makeShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blur)
{
    const auto w = std::max (width, 1), h = std::max (height, 1);
    const auto m = std::max (shadowMargin (blur), 6);

    juce::Image image (juce::Image::ARGB, w + 2 * m, h + 2 * m, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle (juce::Rectangle<int> (m, m, w, h).toFloat(), cornerRadius);
    }

    if (image.isValid() && blur > 0)
    {
        // The image is always created as ARGB, so only the first case runs here.
        const auto radius = static_cast<unsigned int> (juce::jlimit (2, 254, blur));
        switch (image.getFormat())
        {
            case juce::Image::ARGB:
                stackBlurARGB (image, radius);
                break;
            case juce::Image::RGB:
                stackBlurRGB (image, radius);
                break;
            case juce::Image::SingleChannel:
                stackBlurAlpha (image, radius);
                break;
            case juce::Image::UnknownFormat:
                break;
        }
    }
    return image;
}

size_t shadowCacheEntryCount()
{
    return shadowCache().size();
}

void InfoPanel::paint (juce::Graphics& g)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}
