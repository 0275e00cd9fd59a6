/*
 * Walks the file name's characters once, classing each with the C library's locale-dependent
 * wide-character tests; an empty file name gives an empty name.
 */
#include "ResourceName.h"

#include <cwctype>

juce::String toResourceName (const juce::String& fileName)
{
    juce::String name;

    for (auto p = fileName.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        name += std::iswalnum (static_cast<wint_t> (c)) ? c : static_cast<juce::juce_wchar> ('_');
    }

    if (name.isNotEmpty() && std::iswdigit (static_cast<wint_t> (name[0])))
        name = "_" + name;

    return name;
}
