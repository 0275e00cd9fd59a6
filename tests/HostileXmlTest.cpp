// XML texts the framework's parser must never see must be refused before
// parsing wherever outside XML comes in: preset files, state chunks and slot
// blobs, alone or inside a chunk. On some the parser never returns (a
// processing instruction followed by text inside an element, in its
// variants); on others it reads past the end of the text (a character
// reference cut off by the end, an unknown entity whose name it reads again
// as markup, which AddressSanitizer builds report) or takes minutes (a text
// over the length bound, with many references in one attribute) or seconds
// (thousands of attributes on one element). Each load runs under a watchdog,
// so a regression fails at once instead of hanging the suite.

#include "PresetStoreFixture.h"
#include "SlotTestSupport.h"
#include "text/SafeXml.h"
#include "Watchdog.h"
#include "XmlTestTexts.h"

#include <gtest/gtest.h>

#include <functional>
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

// Entities the framework's parser reads by a rule of its own: an unknown name
// is taken up to the next ';' wherever it is and read again as markup, so the
// first row makes it read past the end. In element text and in attributes,
// nested, cut off by the end, and in comments and CDATA sections (refused
// outright).
std::vector<std::string> unknownEntities()
{
    std::vector<std::string> texts { "<QuorlitharState>&<b>&#x;</QuorlitharState>", "<a><b>&<c>&<d>&#x;</b></a>" };

    for (const auto* entity : { "&<b>&#x;", "&a;", "&x<y>;", "&;", "& ", "&&amp;;", "&a&b;;", "&amp&lt;", "&#x41&gt;", "&AMP;" })
    {
        texts.push_back (std::string ("<a>") + entity + "</a>");
        texts.push_back (std::string ("<a b=\"") + entity + "\"/>");
    }

    for (const auto* text : { "<a>&", "<a b=\"&", "<a b='&", "<a><!--&--></a>", "<a><![CDATA[&]]></a>", "<a><!--c--></a>" })
        texts.push_back (text);

    return texts;
}

/** An element named tag with count attributes, named by namer (i). */
std::string elementWithAttributes (const std::string& tag, int count, const std::function<std::string (int)>& namer)
{
    std::string text = "<" + tag;

    for (int i = 0; i < count; ++i)
        text += " " + namer (i) + "=\"\"";

    return text + "/>";
}

// One attribute more than an element may have, on the root and on a child,
// and the preset root of 13,080 attributes "z" (65,476 bytes) that held the
// thread for 2.3 s.
std::vector<std::string> overManyAttributes()
{
    const auto unique = [] (int i) { return "a" + std::to_string (i); };
    const auto tooMany = maxAttributesPerElement + 1;
    return { elementWithAttributes ("QuorlitharState", tooMany, unique),
             "<a>" + elementWithAttributes ("PARAM", tooMany, unique) + "</a>",
             "<a>" + elementWithAttributes ("b", tooMany, [] (int) { return std::string ("z"); }) + "</a>",
             elementWithAttributes ("QuorlitharParamsV2", 13080, [] (int) { return std::string ("z"); }) };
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
    for (const auto& more : { unclosedReferences(), unknownEntities(), overManyAttributes() })
        texts.insert (texts.end(), more.begin(), more.end());

    // Read into settings, a "base64:" attribute becomes a block of the size
    // its text states: all of memory for "-1.", 2 GB for "2000000000.".
    for (const auto* text : { "<a base64:b=\"-1.\"/>", "<a><b base64:c=\"2000000000.\"/></a>" })
        texts.push_back (text);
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
    // references pass in either form, digitless ones included, and so do the
    // five named entities, in text and in either kind of quotes, and as many
    // attributes as an element may have.
    const auto unique = [] (int i) { return "a" + std::to_string (i); };

    for (const auto& text : std::vector<std::string> { "<?xml version=\"1.0\"?>\n<a>b</a>", "<a b=\"&#x4A;&#65;\">&#X0000004a;&#0065;&amp;</a>",
                                    "<a>&#x;&#;</a>", "<a b='&amp;&lt;&gt;&quot;&apos;\"' c = \"'\">&amp;&lt;&gt;&quot;&apos;\"'&gt;</a>",
                                    "<a\r\n  b=\"1\"\r\n  c=\"2\"/>", "<a>" + elementWithAttributes ("b", maxAttributesPerElement, unique) + "</a>" })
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

// The most attributes the readers take: every element at the bound, every
// name new, the text at its length bound (or, for a slot, as long as a slot's
// settings may be). Each is read and applied.
TEST (HostileXml, TheMostAttributesAcceptedLoadInEveryPath)
{
    Processor p;
    const std::string tubeMixAt40 = "<PARAM id=\"tubeMix\" value=\"40\"/>";
    const auto type = p.getParameterTree().state.getType().toString().toStdString();
    const auto chunkText = attributeHeavyXml ("QuorlitharState", "", maxXmlTextBytes);
    const auto blobText = attributeHeavyXml (type, tubeMixAt40, slotBlobTextBytes);
    const auto chunkWithBlob = chunkWithSlotABlob (p, binaryXmlOf (blobText));

    for (const auto* text : { &chunkText, &blobText })
        ASSERT_TRUE (isSafeToParseXml (*text, 256)) << shown (*text);

    ASSERT_LE (chunkWithBlob.getSize(), maxBinaryXmlBytes);
    const auto chunk = binaryXmlOf (chunkText);
    const auto blob = binaryXmlOf (blobText);

    expectReturnsQuickly ([&]
                          {
                              loadState (p, chunkWithBlob);
                              EXPECT_NEAR (plain (p, ParamIds::tubeMix), 40.0f, 1.0e-3f) << "slot A's blob in a chunk";
                              param (p, ParamIds::tubeMix).setValueNotifyingHost (0.0f);
                              EXPECT_TRUE (p.storeSlotBlob (activeSlotOf (p), blob));
                              EXPECT_NEAR (plain (p, ParamIds::tubeMix), 40.0f, 1.0e-3f) << "through the slot store";
                              loadState (p, chunk);
                          },
                          "the most attributes accepted");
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

TEST_F (HostilePresetFiles, TheMostAttributesAcceptedLoad)
{
    makeManager();
    const auto text = attributeHeavyXml ("QuorlitharParamsV2", "<PARAM id=\"tubeMix\" value=\"40\"/>", maxXmlTextBytes);
    const auto file = manager->getUserFolder().getChildFile ("Attributes.qel");
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
    expectReturnsQuickly ([&] { EXPECT_TRUE (manager->loadPresetFile (file)); }, "the most attributes accepted in a preset");
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 40.0f, 1.0e-3f);
}
