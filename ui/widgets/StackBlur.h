#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** Stack Blur: a triangular kernel of 2r + 1 taps per pass, one horizontal
    and one vertical pass, integer-only, cost per pixel independent of r.
    Each channel is blurred on its own (ARGB premultiplied as stored).
    The radius is clamped to 2..254. Message thread (or any one thread per image). */
void stackBlurARGB (juce::Image& image, unsigned int radius);
void stackBlurRGB (juce::Image& image, unsigned int radius);
void stackBlurAlpha (juce::Image& image, unsigned int radius);

namespace StackBlurTables
{
constexpr int maxRadius = 254;

/** shr[r] = floor(log2((r + 1)^2)) + 9 and mul[r] = ceil(2^shr[r] / (r + 1)^2):
    the algorithm's published tables, so that (S * mul) >> shr divides by the
    kernel weight (r + 1)^2 and keeps a uniform area exactly. */
constexpr std::uint8_t shr (int r)
{
    const auto weight = static_cast<std::uint32_t> ((r + 1) * (r + 1));
    std::uint8_t log2 = 0;
    while ((weight >> (log2 + 1)) != 0)
        ++log2;
    return static_cast<std::uint8_t> (log2 + 9);
}

constexpr std::uint16_t mul (int r)
{
    const auto weight = static_cast<std::uint32_t> ((r + 1) * (r + 1));
    return static_cast<std::uint16_t> (((1u << shr (r)) + weight - 1) / weight);
}
} // namespace StackBlurTables
