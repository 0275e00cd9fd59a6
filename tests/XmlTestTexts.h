#pragma once

// XML texts at the readers' bounds, shared by the tests and the benchmarks.

#include "slots/SlotBlob.h"
#include "text/SafeXml.h"

#include <juce_core/juce_core.h>

#include <string>

/** text in the framework's binary XML form: "VC2!", the length with the
    closing zero, the text, the zero. */
inline juce::MemoryBlock binaryXmlOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356); // "VC2!"
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** A slot keeps settings of at most maxSlotBlobBytes as written back, with
    the XML declaration in front and, once applied, the parameters the text
    leaves out: the longest texts the slot paths take stay within half of it. */
constexpr size_t slotBlobTextBytes = maxSlotBlobBytes / 2;

/** The slowest text of attributes the readers accept, at most maxBytes long:
    a root element tag, then child after child "e", each element with
    maxAttributesPerElement empty attributes and every attribute name used
    once (each new name is added to the framework's pool of names).
    firstChild (a PARAM, say) comes first. At 64 KB some 225 elements fit,
    within the markup bound of every reader. */
inline std::string attributeHeavyXml (const std::string& tag, const std::string& firstChild, size_t maxBytes)
{
    int names = 0;
    const auto element = [&names] (const std::string& elementTag, const char* end)
    {
        std::string text = "<" + elementTag;

        for (int i = 0; i < maxAttributesPerElement; ++i)
            text += " a" + std::to_string (names++) + "=\"\"";

        return text + end;
    };

    const auto close = "</" + tag + ">";
    auto text = element (tag, ">") + firstChild;

    for (auto child = element ("e", "/>"); text.size() + child.size() + close.size() <= maxBytes; child = element ("e", "/>"))
        text += child;

    return text + close;
}
