#include "presets/PresetManager.h"

#include "text/Utf8Validation.h"

namespace
{
constexpr int maxPresetNameLength = 64;

bool isForbiddenNameCharacter (juce::juce_wchar c)
{
    return c < 32 || juce::String ("\"*/:<>?\\|").containsChar (c);
}

juce::String replaceForbiddenCharacters (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        result += isForbiddenNameCharacter (c) ? juce::juce_wchar (' ') : c;
    }

    return result;
}

juce::String collapseDoubleSpaces (juce::String text)
{
    while (text.contains ("  "))
        text = text.replace ("  ", " ");

    return text;
}

// Trailing dots and spaces are dropped because Windows drops them silently, and
// a trailing ".qel" because a name ending in it would be listed under a path
// that resolves to another file.
juce::String dropTrailingDotsAndExtension (juce::String text)
{
    for (;;)
    {
        text = text.trim();

        if (text.endsWithChar ('.'))
            text = text.dropLastCharacters (1);
        else if (text.endsWithIgnoreCase (".qel"))
            text = text.dropLastCharacters (4);
        else
            return text;
    }
}

// Windows opens a device instead of a file for these stems, whatever the
// extension; trailing spaces before the extension are ignored there too.
bool isReservedDeviceName (const juce::String& name)
{
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    return stem.length() == 4
           && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
           && stem[3] >= '1' && stem[3] <= '9';
}
} // namespace

juce::String sanitisePresetName (const juce::String& text)
{
    if (! isWellFormedUtf8 (text))
        return {};

    auto name = text.trim();

    if (name.endsWithIgnoreCase (".qel"))
        name = name.dropLastCharacters (4).trim();

    name = collapseDoubleSpaces (replaceForbiddenCharacters (name).trim());
    name = dropTrailingDotsAndExtension (name);

    if (name.length() > maxPresetNameLength)
        name = dropTrailingDotsAndExtension (name.substring (0, maxPresetNameLength));

    if (name.isEmpty() || isReservedDeviceName (name))
        return {};

    return name;
}
