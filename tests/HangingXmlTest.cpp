// XML texts on which the framework's parser never returns (a processing
// instruction followed by text inside an element, in its variants) must be
// refused before parsing wherever outside XML comes in: preset files, state
// chunks and slot blobs, alone or inside a chunk. Each load runs under a
// watchdog, so a regression fails at once instead of hanging the suite.

#include "PresetStoreFixture.h"
#include "SlotTestSupport.h"
#include "text/SafeXml.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <cstring>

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

juce::MemoryBlock binaryXmlOf (const char* text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356); // "VC2!"
    out.writeInt ((int) std::strlen (text) + 1);
    out << text;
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

struct HangingPresetFiles : PresetStoreTest
{
};
} // namespace

TEST (HangingXml, RefusedBeforeParsing)
{
    for (const auto* text : hangingXml)
    {
        EXPECT_FALSE (isSafeToParseXml (text, 100)) << text;
        const auto binary = binaryXmlOf (text);
        expectReturnsQuickly ([&] { EXPECT_EQ (readBinaryXml (binary.getData(), binary.getSize()), nullptr); }, text);
    }

    // The leading declaration is the one instruction that passes.
    EXPECT_TRUE (isSafeToParseXml ("<?xml version=\"1.0\"?>\n<a>b</a>", 100));
}

TEST (HangingXml, StateChunksAndSlotBlobsAreRefusedAndChangeNothing)
{
    Processor p;
    param (p, ParamIds::tubeMix).setValueNotifyingHost (0.3f);
    const auto before = takeSnapshot (p);

    for (const auto* text : hangingXml)
    {
        const auto binary = binaryXmlOf (text);
        expectReturnsQuickly ([&]
                              {
                                  loadState (p, binary);
                                  loadState (p, chunkWithSlotABlob (p, binary));
                                  EXPECT_FALSE (p.storeSlotBlob (0, binary));
                                  EXPECT_FALSE (p.storeSlotBlob (1, binary));
                              },
                              text);
    }

    // The chunks with a refused slot A blob still load as a whole; slot A's
    // stored blob keeps its bytes (refused by every later read) and the live
    // settings stay.
    const auto after = takeSnapshot (p);
    EXPECT_EQ (after.values, before.values);
    EXPECT_TRUE (sameBytes (after.blobs[1], before.blobs[1]));
}

TEST_F (HangingPresetFiles, AreRefusedAndChangeNothing)
{
    makeManager();
    setPlain (ParamIds::tubeMix, 33.0f);
    const auto file = manager->getUserFolder().getChildFile ("Hang.qel");

    for (const auto* text : hangingXml)
    {
        ASSERT_TRUE (file.replaceWithText (text));
        expectReturnsQuickly ([&] { manager->loadPresetFile (file); }, text);
        EXPECT_NEAR (plainValue (ParamIds::tubeMix), 33.0f, 1.0e-3f) << text;
    }
}
