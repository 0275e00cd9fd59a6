#include "text/SafeXml.h"

#include <algorithm>

namespace
{
constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!" read little-endian

// A state chunk has half a dozen elements and a slot blob two dozen; this
// leaves a wide margin while keeping the parser's recursion shallow.
constexpr int maxBinaryXmlMarkup = 1024;

bool isContinuation (unsigned char byte) noexcept { return (byte & 0xc0) == 0x80; }

// Well-formed UTF-8 in the strict sense: every lead byte is followed by as many
// continuation bytes as it announces, with no overlong forms or surrogates. The
// framework's own check accepts some broken sequences, after which its
// character iteration can step over the terminating zero.
bool isStrictUtf8 (const unsigned char* bytes, size_t size) noexcept
{
    for (size_t i = 0; i < size;)
    {
        const auto lead = bytes[i];
        size_t length = 1;
        unsigned char low = 0x80, high = 0xbf; // allowed range of the first continuation byte

        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if (length > size - i)
            return false;

        if (length > 1 && (bytes[i + 1] < low || bytes[i + 1] > high))
            return false;

        for (size_t k = 2; k < length; ++k)
            if (! isContinuation (bytes[i + k]))
                return false;

        i += length;
    }

    return true;
}

// The framework's parser never returns from an element whose content holds a
// processing instruction followed by text (it skips the instruction, finds
// text, rewinds to the instruction and starts over). Nothing this system
// writes has a processing instruction beyond the leading declaration, so any
// other "<?" is refused wherever it stands.
bool holdsProcessingInstruction (const juce::String& text)
{
    auto rest = text.trimStart();

    if (rest.startsWith ("<?xml"))
        rest = rest.fromFirstOccurrenceOf ("?>", false, false);

    return rest.contains ("<?");
}

// The framework's parser reads a hexadecimal character reference up to its
// ";" and then steps over whatever ended the digits, so "&#x" and digits at the
// very end of the text, in element text or an attribute value, make it read
// past the terminating zero. Every reference this system writes is closed, so
// one whose digits (hexadecimal or decimal) are not followed by ";" is
// refused. reference points at an '&'; true when it starts no character
// reference or a closed one.
bool isClosedCharacterReference (juce::CharPointer_UTF8 reference)
{
    if (reference[1] != '#')
        return true;

    auto p = reference + 2;
    const bool hexadecimal = *p == 'x' || *p == 'X';

    if (hexadecimal)
        ++p;

    while (hexadecimal ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : juce::CharacterFunctions::isDigit (*p))
        ++p;

    return *p == ';';
}
} // namespace

bool isSafeToParseXml (const juce::String& text, int maxMarkupOpenings)
{
    if (text.getNumBytesAsUTF8() > maxXmlTextBytes || text.containsIgnoreCase ("<!DOCTYPE")
        || holdsProcessingInstruction (text))
        return false;

    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p == '<' && ++openings > maxMarkupOpenings)
            return false;

        if (*p == '&' && ! isClosedCharacterReference (p))
            return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> readBinaryXml (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (declaredLength <= 0)
        return {};

    const auto* chars = static_cast<const char*> (data) + 8;
    // The text ends at the declared length, the end of the data or a zero byte.
    const auto available = juce::jmin (sizeInBytes - 8, (size_t) declaredLength);
    const auto textLength = (size_t) (std::find (chars, chars + available, '\0') - chars);

    // A text over the bound is refused before it is scanned and copied: a
    // host may hand over a chunk of any size.
    if (textLength == 0 || textLength > maxXmlTextBytes
        || ! isStrictUtf8 (reinterpret_cast<const unsigned char*> (chars), textLength))
        return {};

    const auto text = juce::String::fromUTF8 (chars, (int) textLength);

    if (! isSafeToParseXml (text, maxBinaryXmlMarkup))
        return {};

    return juce::parseXML (text);
}
