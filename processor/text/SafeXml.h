#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** XML text from outside (a state chunk, a slot blob, a preset file) is
    refused unparsed above this many bytes of UTF-8. The framework's parser
    copies an attribute's value anew for each character reference in it and
    for each run of text after one, so its time grows with the square of the
    attribute's length: the worst text of this length (one attribute of
    nothing but "&#;") reads in some 30 ms, twice the length would take over
    0.1 s and a megabyte several seconds. What this system writes stays
    below: a state is about 3 KB, and 51,962 bytes with both slots' preset
    paths at their 4096-byte bound of '"' (each written as "&quot;", the
    longest any byte is written). With both slots' settings also at their
    4 KB bound and 1 KB of root settings it comes to some 61 KB, which
    leaves about 3 KB to spare; a preset file is under 2 KB. */
constexpr size_t maxXmlTextBytes = 64 * 1024;

/** No element this system writes has more than four attributes. The
    framework's parser keeps them in a list that is searched from the start
    for each one read by name or index, so thousands on one element take
    seconds to read into settings; this many are refused. */
constexpr int maxAttributesPerElement = 32;

/** The largest binary XML (see readBinaryXml) whose text is within the bound:
    the magic and the text's length (8 bytes), the text, a closing zero. */
constexpr size_t maxBinaryXmlBytes = 8 + maxXmlTextBytes + 1;

/** True when the framework's XML parser can be given this text without risk.
    The text is walked once as the parser would read it, and it must be no
    longer than maxXmlTextBytes and hold:
    - no DTD, comment, CDATA section or processing instruction other than a
      leading XML declaration (a DTD's entities expand recursively; the
      parser can loop forever on an instruction inside an element; this
      system writes none of them, so an '&' in a comment is never text);
    - no '&' that does not begin one of the five named entities or a
      character reference closed by ';' (the parser reads an unknown entity
      up to the next ';' and parses what it took as markup, and steps past
      the end of the text after an unclosed character reference);
    - start tags only of the plain form <name a="v" b='w'> or <name/>, with
      at most maxAttributesPerElement attributes and none whose name begins
      "base64:" (read into settings, such an attribute is decoded into a
      block of whatever size its text states);
    - no more than maxMarkupOpenings '<' characters (the parser descends one
      call level per nested element, so markup bounds its stack depth).
    Refuses some valid XML; never anything this system writes. */
bool isSafeToParseXml (const juce::String& text, int maxMarkupOpenings);

/** Reads the framework's binary XML form as juce::AudioProcessor::getXmlFromBinary
    does (more than 8 bytes, the magic "VC2!", a positive 32-bit little-endian
    text length, the smaller of that length and size - 8 bytes parsed as text,
    up to a zero byte), and additionally refuses text that is not strictly
    well-formed UTF-8 or not safe to parse.
    Used for every state chunk and slot blob, which may come from a damaged
    project. Null when nothing usable is there. Any thread. */
std::unique_ptr<juce::XmlElement> readBinaryXml (const void* data, size_t sizeInBytes);
