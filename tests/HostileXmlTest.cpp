// XML texts the framework's parser must never see must be refused before
// parsing wherever outside XML comes in: preset files, state chunks and slot
// blobs, alone or inside a chunk. On some the parser never returns (a
// processing instruction followed by text inside an element, in its
// variants); on others it reads past the end of the text (a character
// reference cut off by the end, which AddressSanitizer builds report) or
// takes minutes (a text over the length bound, with many references in one
// attribute). Each load runs under a watchdog, so a regression fails at once
// instead of hanging the suite.

#include "PresetStoreFixture.h"
#include "SlotTestSupport.h"
#include "text/SafeXml.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slottest;

namespace
{
const char* const hangingXml[] = {
    "<a><?x?>/a>",
    "<a><?x?>b</a>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a> <?x?> b</a>",
    "<a><!--c--><?x?>b</a>",
    "<a><?x?><!--c-->b</a>",
    "<a><?x y=\"1\"?>&amp;</a>",
    "<a><b><?x?>c</b></a>",
    "<QuorlitharParamsV2><PARAM id=\"tubeMix\" value=\"5\"/><?pi?>text</QuorlitharParamsV2>",
    "<QuorlitharState isStateA=\"1\"><?x?>/a></QuorlitharState>",
};

// A hexadecimal reference with 0, 1 and 8 digits at the very end of element
// text, each after four text lengths in a row: the framework's strings round
// their allocation up to four bytes, so one of the four ends the text on the
// last byte of its allocation, where a read past the end is caught. Then the
// attribute and decimal forms, and references closed by something other
// than ';'.
std::vector<std::string> unclosedReferences()
{
    std::vector<std::string> texts;

    for (const auto* digits : { "", "4", "0000004A" })
        for (int padding = 0; padding < 4; ++padding)
            texts.push_back ("<a>" + std::string ((size_t) padding, 'b') + "&#x" + digits);

    for (const auto* text : { "<a b=\"&#x", "<a b=\"&#x41", "<a b=\"&#65", "<a>&#", "<a>&#6", "<a>&#65",
                              "<a>&#X41", "<a>&#x41 </a>", "<a b=\"&#x41\"/>", "<a>&#65</a>" })
        texts.push_back (text);

    return texts;
}

/** An element (a state's by default) whose one attribute holds the unit count times. */
std::string stateWithAttributeOf (const std::string& unit, size_t count, const std::string& tag = "QuorlitharState")
{
    std::string text = "<" + tag + " a=\"";

    for (size_t i = 0; i < count; ++i)
        text += unit;

    return text + "\"/>";
}

/** A state text of exactly bytes bytes. */
std::string stateOfLength (size_t bytes)
{
    return stateWithAttributeOf ("x", bytes - stateWithAttributeOf ("", 0).size());
}

std::vector<std::string> hostileXml()
{
    std::vector<std::string> texts (std::begin (hangingXml), std::end (hangingXml));
    const auto unclosed = unclosedReferences();
    texts.insert (texts.end(), unclosed.begin(), unclosed.end());
    // The parser's time grows with the square of the references in one
    // attribute: 1.6 million of them (9.6 MB) held it for over two minutes.
    texts.push_back (stateWithAttributeOf ("&#x41;", 1600000));
    return texts;
}

/** The text for a failure message: a long one by its start and length. */
std::string shown (const std::string& text)
{
    return text.size() <= 100 ? text : text.substr (0, 60) + "... (" + std::to_string (text.size()) + " bytes)";
}

juce::MemoryBlock binaryXmlOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356); // "VC2!"
    out.writeInt ((int) text.size() + 1);
    out << text.c_str();
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** A valid state chunk of p whose slot A blob is replaced by blob. */
juce::MemoryBlock chunkWithSlotABlob (Processor& p, const juce::MemoryBlock& blob)
{
    auto xml = chunkXml (saveState (p));
    auto* stateA = xml->getChildByName ("STATE_A");
    stateA->deleteAllChildElements();
    stateA->addTextElement (blob.toBase64Encoding());
    return toBinary (*xml);
}

struct HostilePresetFiles : PresetStoreTest
{
};
} // namespace

TEST (HostileXml, RefusedBeforeParsing)
{
    for (const auto& text : hostileXml())
    {
        EXPECT_FALSE (isSafeToParseXml (text, 100)) << shown (text);
        const auto binary = binaryXmlOf (text);
        expectReturnsQuickly ([&] { EXPECT_EQ (readBinaryXml (binary.getData(), binary.getSize()), nullptr); }, shown (text).c_str());
    }

    // The leading declaration is the one instruction that passes; closed
    // references pass in either form, as does an ampersand that starts none.
    for (const auto* text : { "<?xml version=\"1.0\"?>\n<a>b</a>", "<a b=\"&#x4A;&#65;\">&#X0000004a;&#0065;&amp;</a>",
                              "<a>&#x;&#;</a>" })
        EXPECT_TRUE (isSafeToParseXml (text, 100)) << text;

    // The length bound counts bytes of UTF-8, not characters.
    EXPECT_TRUE (isSafeToParseXml (stateOfLength (maxXmlTextBytes), 100));
    EXPECT_FALSE (isSafeToParseXml (stateOfLength (maxXmlTextBytes + 1), 100));
    EXPECT_FALSE (isSafeToParseXml (stateWithAttributeOf ("\xf0\x9f\x98\x80", maxXmlTextBytes / 4), 100));
}

TEST (HostileXml, StateChunksAndSlotBlobsAreRefusedAndChangeNothing)
{
    Processor p;
    param (p, ParamIds::tubeMix).setValueNotifyingHost (0.3f);
    const auto before = takeSnapshot (p);

    for (const auto& text : hostileXml())
    {
        const auto binary = binaryXmlOf (text);
        const auto chunkWithBinary = chunkWithSlotABlob (p, binary);
        expectReturnsQuickly ([&]
                              {
                                  loadState (p, binary);
                                  loadState (p, chunkWithBinary);
                                  EXPECT_FALSE (p.storeSlotBlob (0, binary));
                                  EXPECT_FALSE (p.storeSlotBlob (1, binary));
                              },
                              shown (text).c_str());
    }

    // A blob within the bound whose sanitised rewrite outgrows it ("&#;" reads
    // as "&;" and is written back as "&amp;;") is refused by either slot.
    const auto growing = binaryXmlOf (stateWithAttributeOf ("&#;", maxXmlTextBytes / 4, p.getParameterTree().state.getType().toString().toStdString()));
    const auto beforeGrowing = takeSnapshot (p);
    EXPECT_FALSE (p.storeSlotBlob (0, growing));
    EXPECT_FALSE (p.storeSlotBlob (1, growing));
    EXPECT_TRUE (takeSnapshot (p) == beforeGrowing);

    // The chunks with a refused slot A blob are refused as a whole when the
    // blob is over a slot's bound, and otherwise load with slot A's stored
    // blob keeping its bytes (refused by every later read); either way the
    // live settings stay.
    const auto after = takeSnapshot (p);
    EXPECT_EQ (after.values, before.values);
    EXPECT_TRUE (sameBytes (after.blobs[1], before.blobs[1]));
}

TEST_F (HostilePresetFiles, AreRefusedAndChangeNothing)
{
    makeManager();
    setPlain (ParamIds::tubeMix, 33.0f);
    const auto file = manager->getUserFolder().getChildFile ("Hostile.qel");

    for (const auto& text : hostileXml())
    {
        ASSERT_TRUE (file.replaceWithText (text));
        expectReturnsQuickly ([&] { EXPECT_FALSE (manager->loadPresetFile (file)); }, shown (text).c_str());
        EXPECT_NEAR (plainValue (ParamIds::tubeMix), 33.0f, 1.0e-3f) << shown (text);
    }
}
