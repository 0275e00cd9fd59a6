/*
 * Tests parseNumber against one table of accepted and refused texts, run once under the default
 * locale and once under a comma-decimal locale, plus two overflow cases. Accepted forms allow a
 * sign, a dot or comma separator and surrounding whitespace. Exponents, digit grouping, hex, inf
 * and nan are refused.
 */
#include "widgets/ParseNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace
{
struct ParseCase
{
    const char* text;
    bool accepted;
    double value;
};

const ParseCase parseCases[] = {
    { "12", true, 12.0 },
    { "-3.5", true, -3.5 },
    { "+0,75", true, 0.75 },
    { ".5", true, 0.5 },
    { "5.", true, 5.0 },
    { ",5", true, 0.5 },
    { "  1.25\t", true, 1.25 },
    { "1,25", true, 1.25 },
    { "", false, 0.0 },
    { "   ", false, 0.0 },
    { "-", false, 0.0 },
    { "+", false, 0.0 },
    { ".", false, 0.0 },
    { "1e3", false, 0.0 },
    { "1,5.0", false, 0.0 },
    { "1.2.3", false, 0.0 },
    { "1,2,3", false, 0.0 },
    { "12 dB", false, 0.0 },
    { "--1", false, 0.0 },
    { "1-", false, 0.0 },
    { "inf", false, 0.0 },
    { "nan", false, 0.0 },
    { "0x10", false, 0.0 },
    { "1 000", false, 0.0 },
    { "\xd9\xa1", false, 0.0 }, // Arabic-Indic digit one
};

// ASSERT_EQ here returns only from this helper, so the first acceptance mismatch ends the table
// walk while the calling test carries on.
void expectTable()
{
    for (const auto& c : parseCases)
    {
        SCOPED_TRACE (std::string ("text \"") + c.text + "\"");
        const auto result = parseNumber (juce::String::fromUTF8 (c.text));
        ASSERT_EQ (result.has_value(), c.accepted);
        if (c.accepted)
        {
            EXPECT_DOUBLE_EQ (*result, c.value);
        }
    }
}

// A number with more digits than a double's range overflows or underflows.
TEST (ParseNumber, RefusesValuesOutsideTheDoubleRange)
{
    // 400 digits overflow the double range, and 400 leading zeros after the point underflow it;
    // both texts must be refused.
    EXPECT_FALSE (parseNumber (juce::String::repeatedString ("9", 400)).has_value());
    EXPECT_FALSE (parseNumber ("0." + juce::String::repeatedString ("0", 400) + "1").has_value());
}

TEST (ParseNumber, AcceptsAndRefusesTheDocumentedForms)
{
    expectTable();
}

// A host may switch the process to a comma-decimal locale; the parser's result
// must not change.
TEST (ParseNumber, IgnoresTheProcessLocale)
{
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    ASSERT_NE (std::setlocale (LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/setup.sh generates de_DE.UTF-8";
    // strtod reading only 1.0 proves the locale switch took effect before the table runs.
    EXPECT_EQ (std::strtod ("1.25", nullptr), 1.0) << "the locale should read a comma as the decimal point";

    expectTable();

    // This still runs after a failing table row, since the ASSERT inside expectTable returns only
    // from that helper.
    std::setlocale (LC_ALL, previous.c_str());
}
} // namespace
