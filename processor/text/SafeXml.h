#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** XML text from outside (a state chunk, a slot blob, a preset file) is
    refused unparsed above this many bytes of UTF-8. The framework's parser
    copies an attribute's value anew for each character reference in it and
    for each run of text after one, so its time grows with the square of the
    attribute's length: the worst text of this length (one attribute of
    nothing but "&#;") reads in some 30 ms, twice the length would take over
    0.1 s and a megabyte several seconds. What this system writes stays well
    below: a state is about 3 KB, 31 KB at most (both preset paths 4096 bytes
    of two-byte characters, each written as a reference of seven bytes), and
    a preset file under 2 KB. */
constexpr size_t maxXmlTextBytes = 64 * 1024;

/** The largest binary XML (see readBinaryXml) whose text is within the bound:
    the magic and the text's length (8 bytes), the text, a closing zero. */
constexpr size_t maxBinaryXmlBytes = 8 + maxXmlTextBytes + 1;

/** True when the framework's XML parser can be given this text without risk:
    it is no longer than maxXmlTextBytes, holds no DTD (whose entities the
    parser expands recursively), no processing instruction other than a
    leading XML declaration (the parser can loop forever on one inside an
    element), no character reference left without its closing ';' (the parser
    can read past the end of the text after one), and no more than
    maxMarkupOpenings '<' characters (the parser descends one call level per
    nested element, so markup bounds its stack depth). Refuses some valid XML;
    never anything this system writes. */
bool isSafeToParseXml (const juce::String& text, int maxMarkupOpenings);

/** Reads the framework's binary XML form as juce::AudioProcessor::getXmlFromBinary
    does (more than 8 bytes, the magic "VC2!", a positive 32-bit little-endian
    text length, the smaller of that length and size - 8 bytes parsed as text,
    up to a zero byte), and additionally refuses text that is not strictly
    well-formed UTF-8 or not safe to parse.
    Used for every state chunk and slot blob, which may come from a damaged
    project. Null when nothing usable is there. Any thread. */
std::unique_ptr<juce::XmlElement> readBinaryXml (const void* data, size_t sizeInBytes);
