/*
 * Builds two number readers on the framework's getDoubleValue. readFiniteDecimal screens out
 * exponents the framework would overflow, then drops non-finite results. readPlainNumber first
 * matches the whole trimmed text against a strict number grammar and then defers to
 * readFiniteDecimal.
 */
#include "text/DecimalText.h"

#include <cmath>

namespace
{
constexpr int maxExponentDigits = 4;

bool hasOverlongExponent (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p != 'e' && *p != 'E')
            continue;

        auto digit = p + 1;

        if (*digit == '+' || *digit == '-')
            ++digit;

        // Leading zeros are skipped, so "1e00005" counts one significant digit and passes, while
        // "1e12345" has five and is refused.
        while (*digit == '0')
            ++digit;

        int significantDigits = 0;

        for (; digit.isDigit(); ++digit)
            if (++significantDigits > maxExponentDigits)
                return true;
    }

    return false;
}
} // namespace

std::optional<double> readFiniteDecimal (const juce::String& text)
{
    if (hasOverlongExponent (text))
        return std::nullopt;

    const auto value = text.getDoubleValue();
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

std::optional<double> readPlainNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    int mantissaDigits = 0;

    if (*p == '+' || *p == '-')
        ++p;

    for (; p.isDigit(); ++p)
        ++mantissaDigits;

    if (*p == '.')
        for (++p; p.isDigit(); ++p)
            ++mantissaDigits;

    // A lone sign, a lone ".", or an exponent with no mantissa such as "e5" ends here.
    if (mantissaDigits == 0)
        return std::nullopt;

    if (*p == 'e' || *p == 'E')
    {
        ++p;

        if (*p == '+' || *p == '-')
            ++p;

        if (! p.isDigit())
            return std::nullopt;

        while (p.isDigit())
            ++p;
    }

    if (! p.isEmpty())
        return std::nullopt;

    return readFiniteDecimal (trimmed);
}
