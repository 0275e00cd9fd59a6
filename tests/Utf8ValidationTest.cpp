/*
 * Tests isWellFormedUtf8 on raw bytes and on juce::String: well-formed input, including empty text
 * and an embedded zero, must pass, and broken sequences must fail.
 */
#include "text/Utf8Validation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST (Utf8Validation, AcceptsWellFormedTextOnly)
{
    const std::string wellFormed[] = {
        "", "plain ascii", "\xc3\x9c" "ber", "\xe2\x82\xac", "\xf0\x9d\x84\x9e", "\xef\xbb\xbf<x/>",
        "\xed\x9f\xbf", "\xee\x80\x80", "\xf4\x8f\xbf\xbf", std::string ("a\0b", 3),
    };
    // Covers lone continuation bytes, overlong forms, surrogates, truncated sequences and values
    // beyond the Unicode range.
    const std::string malformed[] = {
        "\x80", "\xbf", "\xc0\x80", "\xc1\xbf", "\xd0\xd0", "ab\xd0", "\xe0\x80\x80", "\xe0\xa0", "\xed\xa0\x80",
        "\xf0\x80\x80\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xfe", "\xff", "\xe2\x82" "x",
    };

    for (const auto& text : wellFormed)
        EXPECT_TRUE (isWellFormedUtf8 (text.data(), text.size())) << text;

    for (const auto& text : malformed)
        EXPECT_FALSE (isWellFormedUtf8 (text.data(), text.size())) << text;
}

TEST (Utf8Validation, SeesMalformedBytesThatTheFrameworkLetsIntoAString)
{
    // Twenty 0xd0 lead bytes follow one another with no continuation bytes between them;
    // createStringFromData keeps them in the String, and the check must still reject it.
    const std::string bytes = "Factory" + std::string (20, '\xd0') + "/x";
    const auto text = juce::String::createStringFromData (bytes.data(), (int) bytes.size());

    EXPECT_FALSE (isWellFormedUtf8 (text));
    EXPECT_TRUE (isWellFormedUtf8 (juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9/x"))));
}
} // namespace
