/*
 * Validates the character set first, then maps a comma to a point and converts with strtod in a
 * private C locale. It rejects partial reads, range errors and non-finite results.
 */
#include "ParseNumber.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#if ! JUCE_WINDOWS
 #include <locale.h>
#endif

namespace
{
bool hasOnlyNumberCharacters (const juce::String& t)
{
    bool sawPoint = false, sawComma = false;
    int index = 0;

    for (auto p = t.getCharPointer(); ! p.isEmpty(); ++index)
    {
        const auto c = p.getAndAdvance();

        if (c >= '0' && c <= '9')
            continue;
        // A sign counts only as the very first character, so "1-2" is rejected.
        if ((c == '+' || c == '-') && index == 0)
            continue;
        if (c == '.' && ! sawPoint)
        {
            sawPoint = true;
            continue;
        }
        if (c == ',' && ! sawComma)
        {
            sawComma = true;
            continue;
        }
        return false;
    }

    // Each separator may appear once, but "1,000.5" mixes both and is refused.
    return ! (sawPoint && sawComma);
}

// strtod reads the decimal point of the process's C locale; a host may have
// set a comma-decimal one, so the conversion runs in a "C" locale of its own.
double strtodInCLocale (const char* text, char** end)
{
#if JUCE_WINDOWS
    static const _locale_t cLocale = _create_locale (LC_NUMERIC, "C");
    return _strtod_l (text, end, cLocale);
#else
    static const locale_t cLocale = newlocale (LC_NUMERIC_MASK, "C", static_cast<locale_t> (nullptr));
    return strtod_l (text, end, cLocale);
#endif
}
} // namespace

std::optional<double> parseNumber (const juce::String& text)
{
    const auto t = text.trim();

    if (t.isEmpty() || ! hasOnlyNumberCharacters (t))
        return std::nullopt;

    // For example, "-1,5" becomes "-1.5" and reads as -1.5.
    const auto ascii = t.replaceCharacter (',', '.').toStdString();
    char* end = nullptr;
    // Cleared first, so any ERANGE seen comes from this conversion and not an earlier call.
    errno = 0;
    const double value = strtodInCLocale (ascii.c_str(), &end);

    // An end at the start catches text such as "-" or "." that passes the character check but
    // holds no digits.
    if (errno != 0 || end == ascii.c_str() || *end != '\0' || ! std::isfinite (value))
        return std::nullopt;

    return value;
}
