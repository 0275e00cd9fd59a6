/*
 * Blurs an image in place with a stack blur. Each requested byte channel is blurred along every
 * row, then along every column, using one triangle-weighted running sum per line. The per-radius
 * multiply and shift factors are built at compile time from StackBlurTables.
 */
#include "StackBlur.h"

#include <array>

namespace
{
struct Tables
{
    std::array<std::uint16_t, StackBlurTables::maxRadius + 1> mul{};
    std::array<std::uint8_t, StackBlurTables::maxRadius + 1> shr{};

    constexpr Tables()
    {
        for (int r = 0; r <= StackBlurTables::maxRadius; ++r)
        {
            mul[(size_t) r] = StackBlurTables::mul (r);
            shr[(size_t) r] = StackBlurTables::shr (r);
        }
    }
};

constexpr Tables tables;

/** Blurs one line of n samples, `step` bytes apart, in place. Reads run ahead
    of writes (the kernel's leading edge), so the line needs no copy. */
void blurLine (std::uint8_t* line, int n, int step, int r)
{
    // The stack is a ring of 2r + 1 samples; weights rise from 1 to r + 1 and fall back, totalling
    // (r + 1)^2, for example 9 for r = 2.
    const int div = 2 * r + 1;
    const std::uint32_t mulR = tables.mul[(size_t) r];
    const std::uint32_t shrR = tables.shr[(size_t) r];
    std::array<std::uint8_t, 2 * StackBlurTables::maxRadius + 1> stack;

    auto at = [&] (int i) -> std::uint8_t&
    { return line[(size_t) i * (size_t) step]; };

    std::uint32_t sum = 0, sumIn = 0, sumOut = 0;
    // The left edge is padded with copies of the first sample, and reads past the end clamp to the
    // last one.
    const auto first = at (0);
    for (int i = 0; i <= r; ++i)
    {
        stack[(size_t) i] = first;
        sum += first * static_cast<std::uint32_t> (i + 1);
        sumOut += first;
    }
    for (int i = 1; i <= r; ++i)
    {
        const auto v = at (std::min (i, n - 1));
        stack[(size_t) (i + r)] = v;
        sum += v * static_cast<std::uint32_t> (r + 1 - i);
        sumIn += v;
    }

    int sp = r;
    int xp = std::min (r, n - 1);
    for (int x = 0; x < n; ++x)
    {
        // The step then drops the outgoing half from sum and puts the incoming sample in the
        // oldest slot. Finally it moves the new middle sample from the incoming half to the
        // outgoing half.
        at (x) = static_cast<std::uint8_t> ((sum * mulR) >> shrR);
        sum -= sumOut;

        int start = sp + div - r;
        if (start >= div)
            start -= div;
        sumOut -= stack[(size_t) start];

        if (xp < n - 1)
            ++xp;
        const auto incoming = at (xp);
        stack[(size_t) start] = incoming;
        sumIn += incoming;
        sum += sumIn;

        if (++sp >= div)
            sp = 0;
        const auto middle = stack[(size_t) sp];
        sumOut += middle;
        sumIn -= middle;
    }
}

void blurChannels (juce::Image& image, unsigned int radius, int channels)
{
    if (! image.isValid())
        return;
    // Taking the minimum with 1000 keeps the unsigned radius from wrapping when cast to int.
    const int r = juce::jlimit (2, StackBlurTables::maxRadius, static_cast<int> (std::min (radius, 1000u)));
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int c = 0; c < channels; ++c)
    {
        // Offset c selects one byte of each pixel. Rows step by pixelStride and columns by
        // lineStride, so channels never mix.
        for (int y = 0; y < data.height; ++y)
            blurLine (data.getLinePointer (y) + c, data.width, data.pixelStride, r);
        for (int x = 0; x < data.width; ++x)
            blurLine (data.getPixelPointer (x, 0) + c, data.height, data.lineStride, r);
    }
}
} // namespace

void stackBlurARGB (juce::Image& image, unsigned int radius)
{
    blurChannels (image, radius, 4);
}

void stackBlurRGB (juce::Image& image, unsigned int radius)
{
    blurChannels (image, radius, 3);
}

void stackBlurAlpha (juce::Image& image, unsigned int radius)
{
    blurChannels (image, radius, 1);
}
