/*
 * Tests for the stack blur and for the panel painter that uses it for cached drop shadows.
 * referenceBlur applies the kernel the slow way and is compared byte for byte with stackBlurARGB,
 * stackBlurRGB and stackBlurAlpha on random images. Other tests check the panel style colours, the
 * growth of the shadow cache, the size and softness of shadow images, and a painted InfoPanel.
 */
#include "widgets/PanelPainter.h"
#include "ImageProbe.h"
#include "widgets/StackBlur.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// The blur by its definition: each sample becomes the triangular-weighted sum of
// its neighbours (ends repeated) times mul >> shr; rows first, then columns.
std::vector<std::uint8_t> referenceBlur (std::vector<std::uint8_t> v, int w, int h, int channels, int r)
{
    // The weights (r + 1 - |k|) sum to (r + 1)², and mul >> shr stands in for dividing by it. For
    // r = 2 the sum is 9, and 456/4096 is about 1/9.
    const auto mul = StackBlurTables::mul (r);
    const auto shr = StackBlurTables::shr (r);
    auto pass = [&] (int lines, int n, auto index)
    {
        std::vector<std::uint8_t> out (v.size());
        for (int line = 0; line < lines; ++line)
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                {
                    std::uint32_t s = 0;
                    for (int k = -r; k <= r; ++k)
                        s += static_cast<std::uint32_t> (r + 1 - std::abs (k)) * v[index (line, std::clamp (i + k, 0, n - 1), c)];
                    // At r = 254 the largest product is 255 · 255² · 259 = 4,294,576,125, which
                    // still fits in 32 bits.
                    out[index (line, i, c)] = static_cast<std::uint8_t> ((s * mul) >> shr);
                }
        // The column pass reads the row pass's output, not the original samples.
        v = out;
    };
    pass (h, w, [&] (int y, int x, int c)
          { return (size_t) ((y * w + x) * channels + c); });
    pass (w, h, [&] (int x, int y, int c)
          { return (size_t) ((y * w + x) * channels + c); });
    return v;
}

std::vector<std::uint8_t> bytesOf (const juce::Image& image, int channels)
{
    // Reading through BitmapData skips any padding at the end of each line, so only pixel bytes
    // are compared.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            for (int c = 0; c < channels; ++c)
                bytes.push_back (data.getPixelPointer (x, y)[c]);
    return bytes;
}

juce::Image randomImage (juce::Image::PixelFormat format, int w, int h, std::mt19937& rng)
{
    // The image is not cleared, because the loop writes every byte.
    juce::Image image (format, w, h, false, juce::SoftwareImageType());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < data.pixelStride; ++c)
                data.getPixelPointer (x, y)[c] = static_cast<std::uint8_t> (rng() & 0xff);
    return image;
}
} // namespace

TEST (StackBlur, TablesAreThePublishedOnes)
{
    const int firstMul[] = {512, 512, 456, 512, 328};
    const int firstShr[] = {9, 11, 12, 13, 13};
    // For radii 1, 3 and 4, 512 >> 11 is 1/4, 512 >> 13 is 1/16 and 328 >> 13 is about 1/25, each
    // matching (r + 1)².
    for (int r = 0; r < 5; ++r)
    {
        EXPECT_EQ (StackBlurTables::mul (r), firstMul[r]);
        EXPECT_EQ (StackBlurTables::shr (r), firstShr[r]);
    }
    EXPECT_EQ (StackBlurTables::mul (254), 259);
    EXPECT_EQ (StackBlurTables::shr (254), 24);
}

TEST (StackBlur, MatchesTheKernelByDefinition)
{
    // A fixed seed makes any failing image the same on every run.
    std::mt19937 rng (7);
    struct Format
    {
        juce::Image::PixelFormat format;
        int channels;
        void (*blur) (juce::Image&, unsigned int);
    };
    const Format formats[] = {{juce::Image::ARGB, 4, stackBlurARGB},
                              {juce::Image::RGB, 3, stackBlurRGB},
                              {juce::Image::SingleChannel, 1, stackBlurAlpha}};
    for (const auto& f : formats)
        for (int r : {2, 3, 17, 254})
        {
            auto image = randomImage (f.format, 23, 11, rng);
            // The pixel stride confirms the channel count that each format is expected to have.
            const auto channels = juce::Image::BitmapData (image, juce::Image::BitmapData::readOnly).pixelStride;
            ASSERT_EQ (channels, f.channels);
            const auto expected = referenceBlur (bytesOf (image, channels), 23, 11, channels, r);
            f.blur (image, static_cast<unsigned int> (r));
            EXPECT_EQ (bytesOf (image, channels), expected) << "format " << f.channels << " radius " << r;
        }
}

TEST (StackBlur, UniformImageStaysExactlyTheSame)
{
    for (unsigned int r : {2u, 9u, 100u, 254u})
    {
        juce::Image image (juce::Image::ARGB, 31, 17, false, juce::SoftwareImageType());
        // A flat colour shows the rounding: the weighted sum of equal samples has to scale back to
        // exactly the same value.
        image.clear (image.getBounds(), juce::Colour (0xC8A05A3C));
        const auto before = bytesOf (image, 4);
        stackBlurARGB (image, r);
        EXPECT_EQ (bytesOf (image, 4), before) << r;
    }
}

//==============================================================================
TEST (PanelStyles, ColoursOfBothStyles)
{
    const auto d = defaultPanelStyle();
    const auto t = tintedPanelStyle (panelGreyColour());
    const std::pair<juce::Colour, juce::uint32> cases[] = {
        {d.top, 0xDE0F0F12},
        {d.bottom, 0xD1030305},
        {d.border, 0x33FFFFFF},
        {d.highlight, 0x1AFFFFFF},
        {d.shade, 0x3D000000},
        {d.shadow1.colour, 0x7A000000},
        {d.shadow2.colour, 0x3B000000},
        {t.shadow2.colour, 0x246E6E6E},
        {t.top, 0xE6646464},
        {t.bottom, 0xD63D3D3D},
        {t.border, 0x2EFFFFFF},
        {panelGreyColour(), 0xFF4C4C4C},
    };
    for (const auto& [colour, argb] : cases)
        EXPECT_EQ (colour.getARGB(), argb) << colour.toDisplayString (true);
    EXPECT_EQ (d.shadow1.blur, 52);
    EXPECT_EQ (t.shadow1.blur, 36);
    EXPECT_EQ (d.cornerRadius, 18.0f);
}

TEST (PanelPainter, ShadowCacheAddsOneEntryPerDistinctShadow)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    auto paint = [&] (int height)
    {
        ImageProbe::render (220, 300, [&] (juce::Graphics& g)
                            { drawPanel (g, {10.0f, 10.0f, 200.0f, (float) height}, style); });
    };

    const auto before = shadowCacheEntryCount();
    paint (173);
    // Each distinct panel size adds two entries, one per shadow layer; the same size again adds
    // none.
    EXPECT_EQ (shadowCacheEntryCount(), before + 2);
    paint (173);
    EXPECT_EQ (shadowCacheEntryCount(), before + 2);
    paint (174);
    EXPECT_EQ (shadowCacheEntryCount(), before + 4);

    style.shadow1.colour = juce::Colours::transparentBlack;
    style.shadow2.colour = juce::Colours::transparentBlack;
    // Fully transparent shadows add no cache entries.
    paint (175);
    EXPECT_EQ (shadowCacheEntryCount(), before + 4);

    const auto black = juce::Colours::black.withAlpha (0.5f);
    // Radii 0.001 apart, and blurs of 0 and 2, give the same cached image.
    EXPECT_EQ (&getShadowImage (41, 43, 12.0f, black, 20), &getShadowImage (41, 43, 12.001f, black, 20));
    EXPECT_EQ (&getShadowImage (41, 43, 12.0f, black, 0), &getShadowImage (41, 43, 12.0f, black, 2));
}

TEST (PanelPainter, ShadowImageMarginsAndBlurLimits)
{
    const auto black = juce::Colours::black;
    // Shadow images add a margin on every side: 10 px at radius 4 and blur 2, and 606 px at blur
    // 300.
    EXPECT_EQ (makeShadowImage (10, 10, 4.0f, black, 2).getWidth(), 10 + 2 * 10);
    // Zero and negative sizes are raised to 1 px before the margin is added.
    EXPECT_EQ (makeShadowImage (0, -5, 4.0f, black, 2).getHeight(), 1 + 2 * 10);
    const auto wide = makeShadowImage (1, 1, 0.0f, black, 300);
    EXPECT_EQ (wide.getWidth(), 1 + 2 * 606);

    // The shadow is soft: opaque in the middle, fading across its edge.
    const auto shadow = makeShadowImage (60, 40, 6.0f, black, 8);
    // At blur 8 and radius 6 the margin is 22, so m + 30, m + 20 is the centre of the 60x40 shape.
    const auto m = 2 * 8 + 6;
    EXPECT_EQ (shadow.getPixelAt (m + 30, m + 20).getAlpha(), 255);
    const auto edge = shadow.getPixelAt (m, m + 20).getAlpha();
    EXPECT_GT (edge, 60);
    EXPECT_LT (edge, 200);
    EXPECT_EQ (shadow.getPixelAt (0, 0).getAlpha(), 0);
    // The shadow must be a software image, so its pixels can be read directly.
    EXPECT_FALSE (shadow.getPixelData()->createType()->getTypeID() != juce::SoftwareImageType().getTypeID());
}

TEST (PanelPainter, PanelIsRoundedShadedAndOutlined)
{
    InfoPanel panel;
    panel.setSize (240, 160);
    const auto image = ImageProbe::snapshot (panel);

    // The 18 px corner radius leaves the corner pixel outside the panel.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0); // outside the rounded corner
    const auto top = image.getPixelAt (120, 8);
    const auto bottom = image.getPixelAt (120, 150);
    EXPECT_GT (top.getAlpha(), 200);
    EXPECT_GT (top.getBrightness(), bottom.getBrightness());                    // sheen above, shade and shadow below
    EXPECT_GT (image.getPixelAt (120, 0).getBrightness(), top.getBrightness()); // the light border
}
