#include "text/SafeXml.h"

#include <algorithm>
#include <cstring>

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

using TextPointer = juce::String::CharPointerType;

// Names are taken in ASCII only: the framework's parser takes any letter,
// but this system writes no other.
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return (c < 128 && juce::CharacterFunctions::isLetterOrDigit (c)) || c == '_' || c == '-' || c == ':' || c == '.';
}

void skipWhitespace (TextPointer& p) noexcept
{
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;
}

/** Moves p past the first occurrence of end; false when there is none. */
bool skipPast (TextPointer& p, const char* end)
{
    const auto found = p.indexOf (juce::CharPointer_ASCII (end));

    if (found < 0)
        return false;

    p += found + (int) std::strlen (end);
    return true;
}

bool skipNumericReference (TextPointer& p)
{
    const bool hexadecimal = *p == 'x' || *p == 'X';

    if (hexadecimal)
        ++p;

    while (hexadecimal ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : juce::CharacterFunctions::isDigit (*p))
        ++p;

    if (*p != ';')
        return false;

    ++p;
    return true;
}

/** p points at an '&'. The framework's parser takes an unknown name up to
    the next ';' wherever that is, and reads what it took again as markup
    ("&<b>&#x;"), and reads a character reference up to its ';' and then
    steps over whatever ended the digits, past the end of the text when that
    is the end ("&#x4"). Only what this system writes passes: the five
    named entities and character references closed by ';' (digitless ones
    included, which the parser reads as text). Moves p past it. */
bool skipReference (TextPointer& p)
{
    ++p;

    for (const auto* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
    {
        const auto length = (int) std::strlen (name);

        if (p.compareUpTo (juce::CharPointer_ASCII (name), length) == 0)
        {
            p += length;
            return true;
        }
    }

    if (*p != '#')
        return false;

    ++p;
    return skipNumericReference (p);
}

/** Moves p to the next end character or to the end of the text, past
    references; false when one of them is refused. */
bool skipText (TextPointer& p, juce::juce_wchar end)
{
    while (! p.isEmpty() && *p != end)
    {
        if (*p != '&')
            ++p;
        else if (! skipReference (p))
            return false;
    }

    return true;
}

/** p points at the name of a start tag (past its '<'). Reads the tag as the
    framework's parser does: attributes of the form name = "value" or
    name = 'value', with optional white space around '=' and between them,
    up to '>' or "/>". Refuses any other form (which the parser would read
    as an error or as the end of the element), a bad reference in a value,
    more than maxAttributesPerElement attributes and "base64:" names. */
bool skipStartTag (TextPointer& p)
{
    if (! isNameCharacter (*p))
        return false;

    while (isNameCharacter (*p))
        ++p;

    for (int attributes = 0;; ++attributes)
    {
        skipWhitespace (p);

        if (*p == '>' || (*p == '/' && p[1] == '>'))
            return skipPast (p, ">");

        // The framework reads an attribute named "base64:..." into settings
        // as a block of the size its text states ("-1." or "2000000000."
        // would do); this system writes none.
        if (! isNameCharacter (*p) || attributes == maxAttributesPerElement
            || p.compareUpTo (juce::CharPointer_ASCII ("base64:"), 7) == 0)
            return false;

        while (isNameCharacter (*p))
            ++p;

        skipWhitespace (p);

        if (*p != '=')
            return false;

        ++p;
        skipWhitespace (p);
        const auto quote = *p;

        if (quote != '"' && quote != '\'')
            return false;

        ++p;

        if (! skipText (p, quote) || p.isEmpty())
            return false;

        ++p;
    }
}

/** The leading XML declaration is skipped whole, as the parser does. The
    parser never returns from an element whose content holds a processing
    instruction followed by text (it skips the instruction, finds text,
    rewinds to the instruction and starts over), and it reads comments,
    CDATA sections and DTDs by rules of their own (a DTD's entities expand
    recursively); this system writes none of these, so any "<?" after the
    declaration and any "<!" is refused wherever it stands. */
bool skipDeclaration (TextPointer& p)
{
    skipWhitespace (p);
    return p.compareUpTo (juce::CharPointer_ASCII ("<?xml"), 5) != 0 || skipPast (p, "?>");
}

bool isWithinMarkupBound (const juce::String& text, int maxMarkupOpenings)
{
    int openings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<' && ++openings > maxMarkupOpenings)
            return false;

    return true;
}
} // namespace

bool isSafeToParseXml (const juce::String& text, int maxMarkupOpenings)
{
    if (text.getNumBytesAsUTF8() > maxXmlTextBytes || ! isWithinMarkupBound (text, maxMarkupOpenings))
        return false;

    auto p = text.getCharPointer();

    if (! skipDeclaration (p))
        return false;

    // Content and tags in turn, to the end of the text. A close tag is read
    // to its '>' whatever it holds, as the parser reads it.
    while (skipText (p, '<'))
    {
        if (p.isEmpty())
            return true;

        ++p;

        if (! (*p == '/' ? skipPast (p, ">") : skipStartTag (p)))
            return false;
    }

    return false;
}

std::unique_ptr<juce::XmlElement> readBinaryXml (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (declaredLength <= 0)
        return {};

    const auto* chars = static_cast<const char*> (data) + 8;
    // The text ends at the declared length, the end of the data or a zero
    // byte. A text over the bound is refused before it is scanned further or
    // copied: a host may hand over a chunk of any size, so the search for
    // the zero stops one byte past the bound.
    const auto available = std::min ({ sizeInBytes - 8, (size_t) declaredLength, maxXmlTextBytes + 1 });
    const auto textLength = (size_t) (std::find (chars, chars + available, '\0') - chars);

    if (textLength == 0 || textLength > maxXmlTextBytes
        || ! isStrictUtf8 (reinterpret_cast<const unsigned char*> (chars), textLength))
        return {};

    const auto text = juce::String::fromUTF8 (chars, (int) textLength);

    if (! isSafeToParseXml (text, maxBinaryXmlMarkup))
        return {};

    return juce::parseXML (text);
}
