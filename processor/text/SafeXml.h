#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** True when the framework's XML parser can be given this text without risk:
    it holds no DTD (whose entities the parser expands recursively), no
    processing instruction other than a leading XML declaration (the parser can
    loop forever on one inside an element), no character reference left
    without its closing ';' (the parser can read past the end of the text
    after one), and no more than maxMarkupOpenings '<' characters (the parser
    descends one call level per nested element, so markup bounds its stack
    depth). Refuses some valid XML; never anything this system writes. */
bool isSafeToParseXml (const juce::String& text, int maxMarkupOpenings);

/** Reads the framework's binary XML form as juce::AudioProcessor::getXmlFromBinary
    does (more than 8 bytes, the magic "VC2!", a positive 32-bit little-endian
    text length, the smaller of that length and size - 8 bytes parsed as text,
    up to a zero byte), and additionally refuses text that is not strictly
    well-formed UTF-8 or not safe to parse.
    Used for every state chunk and slot blob, which may come from a damaged
    project. Null when nothing usable is there. Any thread. */
std::unique_ptr<juce::XmlElement> readBinaryXml (const void* data, size_t sizeInBytes);
