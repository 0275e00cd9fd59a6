/*
 * Checks AAX_CString on its own: empty and null construction, assignment through the AAX_IString
 * base, Erase bounds, number formatting and prefix copies.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AAX_CString.h"

TEST (CString, BasicsAndLimits)
{
    // An empty string still gives a non-null pointer to a terminator.
    const AAX_CString empty;
    ASSERT_NE (empty.Get(), nullptr);
    EXPECT_EQ (*empty.Get(), '\0');
    EXPECT_EQ (empty.MaxLength(), 0xFFFFFFFEu);
    EXPECT_EQ (AAX_CString (nullptr), "");

    AAX_CString text ("Gain");
    EXPECT_EQ (text.Length(), 4u);
    // Assigning through the interface reference changes the same object's text.
    AAX_IString& asInterface = text;
    asInterface = "Drive";
    EXPECT_EQ (text, "Drive");
    asInterface = static_cast<const AAX_IString&> (text); // self-assignment keeps the text
    EXPECT_EQ (text, "Drive");

    const AAX_CString copy (static_cast<const AAX_IString&> (text));
    EXPECT_EQ (copy, text);
    // Set with null empties the string.
    text.Set (nullptr);
    EXPECT_EQ (text.Length(), 0u);
}

TEST (CString, EraseTable)
{
    struct Case
    {
        uint32_t pos, count;
        const char* expected;
    };
    // Positions 0 through the length are valid, so position 5 on "abcde" removes nothing. Any
    // count past the end is cut down to what remains.
    const Case cases[] = {
        {4, 1, "abcd"}, // last character
        {2, 100, "ab"}, // count beyond the end removes what remains
        {0, 0, "abcde"},
        {5, 3, "abcde"}, // at the end: nothing to remove
        {0, 5, ""},
    };

    for (const auto& c : cases)
    {
        AAX_CString s ("abcde");
        EXPECT_EQ (s.Erase (c.pos, c.count), c.expected) << c.pos << "," << c.count;
    }

    AAX_CString s ("abcde");
    // A position past the end throws and leaves the text unchanged.
    EXPECT_THROW (s.Erase (6, 1), std::out_of_range);
    EXPECT_EQ (s, "abcde");
}

TEST (CString, AppendNumberAndPrefix)
{
    // The second argument is the number of decimals, and values are rounded, so 12.3456 becomes
    // "12.346".
    const std::pair<double, const char*> cases[] = {{0.5, "0.500"}, {-2.0, "-2.000"}, {12.3456, "12.346"}};

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (AAX_CString().AppendNumber (value, 3), expected);

    const AAX_CString ten ("0123456789");
    AAX_CString target ("old");
    // CopyPrefixTo replaces the target with at most the given count of characters. 255 copies all
    // ten characters, and 3 copies "012".
    ten.CopyPrefixTo (255, &target);
    EXPECT_EQ (target, "0123456789");
    ten.CopyPrefixTo (3, &target);
    EXPECT_EQ (target, "012");
}
