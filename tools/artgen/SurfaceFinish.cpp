/*
 * Lays one of three finishes over a finished background, chosen by theme.character. The weave
 * draws translucent diagonal lines through Graphics. Brushing and grain instead rewrite every
 * pixel through shiftBrightness, which adds an offset to red, green and blue and keeps alpha
 * unchanged. Their random generators use fixed seeds, so the same image size gives the same result
 * on every run.
 */
#include "SurfaceFinish.h"

namespace
{
void drawDiagonalWeave (juce::Image& image, const BackgroundTheme& theme)
{
    juce::Graphics g (image);
    const auto w = (float) image.getWidth();
    const auto h = (float) image.getHeight();
    g.setColour (theme.text.withAlpha (0.03f));

    // The lines run at 45 degrees, 12 pixels apart. Starting at x = -h lets lines that begin left
    // of the image still cross its lower-left corner.
    for (float x = -h; x < w; x += 12.0f)
        g.drawLine (x, 0.0f, x + h, h, 1.2f);
}

/** Adds a brightness offset to every pixel; offsetFor (x, y) gives it in 8-bit steps. */
template <typename OffsetFunction>
void shiftBrightness (juce::Image& image, OffsetFunction offsetFor)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto shift = [] (juce::uint8 v, float delta)
    { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) v + delta)); };

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto delta = offsetFor (x, y);
            const auto c = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, juce::Colour (shift (c.getRed(), delta), shift (c.getGreen(), delta), shift (c.getBlue(), delta), c.getAlpha()));
        }
}

void applyBrushing (juce::Image& image)
{
    juce::Random random (0x51c0);
    std::vector<float> rowShade ((size_t) image.getHeight());
    float shade = 0.0f;

    for (auto& row : rowShade)
    {
        // Each row keeps 75% of the previous shade plus a quarter of a fresh value in -10..10.
        // This makes neighbouring rows drift smoothly, and the shade can never exceed ±10.
        shade = 0.75f * shade + 0.25f * (random.nextFloat() * 2.0f - 1.0f) * 10.0f;
        row = shade;
    }

    // The x coordinate is ignored, so a whole row shifts together and forms a horizontal streak.
    shiftBrightness (image, [&rowShade] (int, int y)
                     { return rowShade[(size_t) y]; });
}

void applyGrain (juce::Image& image)
{
    juce::Random random (0xc1ea);
    // Each pixel gets its own offset in -4..4, drawn in scan order from one seeded generator.
    shiftBrightness (image, [&random] (int, int)
                     { return (random.nextFloat() * 2.0f - 1.0f) * 4.0f; });
}
} // namespace

void applySurfaceFinish (juce::Image& image, const BackgroundTheme& theme)
{
    // There is no default case; a character not listed leaves the image unchanged.
    switch (theme.character)
    {
        case BackgroundTheme::Character::quor:
            drawDiagonalWeave (image, theme);
            break;
        case BackgroundTheme::Character::quorter:
            applyBrushing (image);
            break;
        case BackgroundTheme::Character::clean:
            applyGrain (image);
            break;
    }
}
