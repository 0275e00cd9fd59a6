/*
 * Tests the preset-name cleaner and the user-file naming built on it. Tables of typed names are
 * checked against their cleaned forms. Refused names come back as an empty string. Long names are
 * cut to 64 characters, and cleaning a cleaned name must change nothing. The fixture's manager
 * turns a cleaned name into a .qel file in the user folder, or into an empty File when the name is
 * refused.
 */
#include "PresetStoreFixture.h"

namespace
{
struct NameCase
{
    const char* typed;
    const char* cleaned;
};

TEST (SanitisePresetName, CleansTypedNamesIntoSafeFileStems)
{
    // "abcdefghij" repeated 7 times is 70 characters, so the cut keeps six full copies plus
    // "abcd".
    const juce::String seventy = juce::String::repeatedString ("abcdefghij", 7);

    // Forbidden and control characters become spaces, runs of spaces collapse, and ends are
    // trimmed of spaces and dots. A final .qel in any case is removed again and again ("x.qel.qel"
    // gives "x"). Device names are refused only on an exact match, so COM0, COM10 and LPT stay.
    // "a.QEL . qel" ends in " qel", not ".qel", so it is kept whole.
    const NameCase cases[] = {
        { "  a:b  ", "a b" },
        { "x...", "x" },
        { "My Preset.qel", "My Preset" },
        { "My Preset.QEL", "My Preset" },
        { "  Warm Vox .qel  ", "Warm Vox" },
        { "a*b\"c/d<e>f?g\\h|i", "a b c d e f g h i" },
        { "tab\there\nnew\x01line", "tab here new line" },
        { "many     spaces", "many spaces" },
        { "trailing . . .", "trailing" },
        { ".hidden", ".hidden" },
        { "v1.2 final", "v1.2 final" },
        { "Überwärmer ✓", "Überwärmer ✓" },
        { "COM0", "COM0" },
        { "COM10", "COM10" },
        { "console", "console" },
        { "NULL", "NULL" },
        { "LPT", "LPT" },
        // Never ends in the extension, or the listed path would name another file.
        { "x.qel/", "x" },
        { "x.qel.qel", "x" },
        { "a.QEL . qel", "a.QEL . qel" },
        { "a.qel.. .QEL", "a" },
    };

    // Input and expectation are both read as UTF-8 so the non-ASCII cases compare by character,
    // and the typed text is printed on failure.
    for (const auto& c : cases)
        EXPECT_EQ (sanitisePresetName (juce::CharPointer_UTF8 (c.typed)), juce::String (juce::CharPointer_UTF8 (c.cleaned))) << c.typed;

    EXPECT_EQ (sanitisePresetName (seventy), seventy.substring (0, 64));
}

TEST (SanitisePresetName, RefusesNamesThatLeaveNothingOrNameADevice)
{
    // Each one is either empty after cleaning (only spaces, dots, forbidden or control characters,
    // or a bare extension) or a device name in any case, even with an extension such as ".txt"
    // after it.
    const char* refused[] = {
        "", "   ", ".", "..", "...", ".qel", " .qel ", "***", "???", "\x01\x02",
        "com1", "COM9", "lpt1", "LPT9.txt", "con", "CON.qel", "Prn", "aux.txt", "nul", "NUL .txt",
    };

    for (const auto* typed : refused)
        EXPECT_EQ (sanitisePresetName (typed), juce::String()) << typed;
}

TEST (SanitisePresetName, CutsLongNamesAtSixtyFourCharactersWithoutTrailingDotsOrSpaces)
{
    // 60 letters put the 64-character cut inside the tail: stem+"bcd " is cut after the first
    // space, which trimming then drops. 64 dots plus "x" keep only dots, which trim to nothing, so
    // the cut comes before the trim.
    const auto stem = juce::String::repeatedString ("a", 60);

    EXPECT_EQ (sanitisePresetName (stem + "bcd  " + juce::String::repeatedString ("e", 20)), stem + "bcd");
    EXPECT_EQ (sanitisePresetName (stem + "b..." + juce::String::repeatedString ("e", 20)), stem + "b");
    EXPECT_EQ (sanitisePresetName (juce::String::repeatedString (".", 64) + "x"), juce::String());
    // Each "ä" is two UTF-8 bytes, so the limit counts characters, not bytes.
    EXPECT_EQ (sanitisePresetName (juce::String::repeatedString ("ä", 80)).length(), 64);
}

TEST (SanitisePresetName, IsStableWhenAppliedTwice)
{
    // A second pass must find nothing left to trim or remove.
    const char* typed[] = { "  a:b  ", "x...", "Warm  Vox.qel", "a. b. c.", "COM0.x", "\"quoted\"", "x.qel/", "y.qel?.qel" };

    for (const auto* t : typed)
    {
        const auto once = sanitisePresetName (t);
        EXPECT_EQ (sanitisePresetName (once), once) << t;
    }
}

using UserPresetFileTest = PresetStoreTest;

// Slashes and backslashes become spaces, so "../../escape" stays a single file named ".. ..
// escape.qel" in the user folder. Refused names give a File with an empty path.
TEST_F (UserPresetFileTest, NamesACleanedFileInTheUserFolderOrNothing)
{
    auto& presets = makeManager();

    EXPECT_EQ (presets.getUserPresetFile ("  a:b  "), presets.getUserFolder().getChildFile ("a b.qel"));
    EXPECT_EQ (presets.getUserPresetFile ("../../escape"), presets.getUserFolder().getChildFile (".. .. escape.qel"));
    EXPECT_EQ (presets.getUserPresetFile ("/etc/passwd"), presets.getUserFolder().getChildFile ("etc passwd.qel"));
    EXPECT_EQ (presets.getUserPresetFile ("com1").getFullPathName(), juce::String());
    EXPECT_EQ (presets.getUserPresetFile ("..").getFullPathName(), juce::String());
}
} // namespace
