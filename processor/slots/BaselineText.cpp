/*
 * Writes baseline values as comma-joined text and reads them back, and reads a dirty mask from
 * text, keeping only the tracked parameters' bits.
 */
#include "slots/BaselineText.h"

#include "text/DecimalText.h"

#include <limits>

namespace
{
// The low numTracked bits set, e.g. 0b111 for three tracked; needs numTracked below 32.
constexpr juce::uint32 usedMaskBits = (1u << ParamIds::numTracked) - 1u;

// Keeps empty pieces: "1,,2" gives three, the middle one empty.
juce::StringArray splitAtEveryComma (const juce::String& text)
{
    juce::StringArray pieces;
    int start = 0;

    for (int comma = text.indexOfChar (','); comma >= 0; comma = text.indexOfChar (start, ','))
    {
        pieces.add (text.substring (start, comma));
        start = comma + 1;
    }

    pieces.add (text.substring (start));
    return pieces;
}

// A piece readFiniteDecimal rejects reads as 0; values beyond float's range are clamped to its
// largest magnitude instead of becoming infinite.
float readBaselineValue (const juce::String& piece)
{
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, readFiniteDecimal (piece).value_or (0.0));
}
} // namespace

juce::String formatBaseline (const BaselineValues& values)
{
    juce::StringArray pieces;

    for (const auto value : values)
        pieces.add (juce::String (value, 9));

    return pieces.joinIntoString (",");
}

bool parseBaseline (const juce::String& text, BaselineValues& values)
{
    const auto pieces = splitAtEveryComma (text);

    // Extra pieces are ignored; too few fail with values left untouched.
    if (pieces.size() < ParamIds::numTracked)
        return false;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = readBaselineValue (pieces[(int) i]);

    return true;
}

int32_t parseDirtyMask (const juce::String& text)
{
    // Read by hand: the framework's integer reading negates in signed arithmetic,
    // which overflows on "-2147483648".
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    juce::uint32 value = 0;

    for (; p.isDigit(); ++p)
        value = value * 10u + (juce::uint32) (*p - '0');

    // Negating in unsigned arithmetic wraps: "-1" sets every bit, so all tracked bits.
    if (negative)
        value = 0u - value;

    return (int32_t) (value & usedMaskBits);
}
