/*
 * Tests the Processor's saved state chunk through the slottest helpers. It covers round trips
 * between instances, the binary layout and root attributes, refusal of unreadable chunks without
 * any change, and the fallbacks when meta data, baselines, masks or slot text are missing or
 * malformed. Chunks are edited by parsing them with chunkXml, changing the XML and writing it back
 * with toBinary, and snapshots taken around a load show whether anything changed. The last three
 * tests call parseBaseline, parseDirtyMask and decodeSlotBlobText directly.
 */
#include "slots/BaselineText.h"
#include "slots/SlotBlob.h"
#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace slottest;

namespace
{
/** Slot A and B with different settings, preset paths and dirty marks; B active, bypass on. */
void giveBothSlotsSettings (Processor& p, const juce::String& pathA = "User/Alpha", const juce::String& pathB = "User/Beta")
{
    setPlain (p, "inputGain", 6.0f);
    setPlain (p, "tubeMix", 30.0f);
    p.setActiveSlotPresetPath (pathA);
    // Set after A's preset path, as neveMix is after B's, so both slots end with non-zero dirty
    // masks, which the round-trip test requires.
    setPlain (p, "tapeMix", 10.0f);

    // Switching leaves B active for every later setting, including bypass.
    p.switchToSlotB();
    setPlain (p, "clipMode", 2.0f);
    setPlain (p, "lowCutFreq", 150.0f);
    p.setActiveSlotPresetPath (pathB);
    setPlain (p, "neveMix", 5.0f);
    setPlain (p, "bypassOn", 1.0f);
}

/** A preset path of 4096 bytes, the longest a file system takes, all of one
    character: the state writes each as a reference. */
juce::String longestPathOf (juce::juce_wchar character)
{
    const juce::String one = juce::String::charToString (character);
    // Repeats the character to fill 4096 bytes of UTF-8: 1024 four-byte characters, 2048 two-byte
    // ones or 4096 single bytes.
    return juce::String::repeatedString (one, 4096 / (int) one.getNumBytesAsUTF8());
}

juce::MemoryBlock editedChunk (const juce::MemoryBlock& chunk, const std::function<void (juce::XmlElement&)>& edit)
{
    // Round trip through XML, so a test can change one element or attribute and load the result.
    auto xml = chunkXml (chunk);
    edit (*xml);
    return toBinary (*xml);
}

// Requires PRESET_META to be present in the state.
juce::XmlElement& meta (juce::XmlElement& state) { return *state.getChildByName ("PRESET_META"); }

void setChildText (juce::XmlElement& parent, const char* tag, const juce::String& text)
{
    auto* child = parent.getChildByName (tag);
    // The tag must exist; its content becomes one text node.
    child->deleteAllChildElements();
    child->addTextElement (text);
}

juce::String baselineText (Processor& p, int slot)
{
    std::vector<float> values;
    p.getSlotBaselineValues (slot, values);
    // Copies into the fixed-size BaselineValues so formatBaseline can print it, which makes
    // baselines comparable as text.
    BaselineValues array {};
    std::copy (values.begin(), values.end(), array.begin());
    return formatBaseline (array);
}

// For example, valuesText (3, "0.5") gives "0.5,0.5,0.5".
juce::String valuesText (int count, const juce::String& value)
{
    juce::StringArray pieces;
    for (int i = 0; i < count; ++i)
        pieces.add (value);
    return pieces.joinIntoString (",");
}

struct StateChunk : ::testing::Test
{
    Processor source;
    Processor target;
};
} // namespace

//==============================================================================
TEST_F (StateChunk, SaveThenLoadIntoAFreshInstanceRestoresEverything)
{
    // Short paths, then the largest states this system writes: both paths at
    // their longest in four-byte characters, in two-byte ones (written as
    // references of 7 bytes), in '&' (5 bytes) and in '"', whose "&quot;" is
    // the longest any byte is written.
    const std::vector<std::pair<juce::String, juce::String>> pathPairs {
        { "User/Alpha", "User/Beta" },
        { longestPathOf (0x10fffd), longestPathOf (0x10fffc) },
        { longestPathOf (0x7ff), longestPathOf (0x7fe) },
        { longestPathOf ('&'), longestPathOf ('&') },
        { longestPathOf ('"'), longestPathOf ('"') },
    };

    for (const auto& [pathA, pathB] : pathPairs)
    {
        // Fresh instances for each pair, so nothing carries over from a previous pair.
        Processor from, to;
        giveBothSlotsSettings (from, pathA, pathB);
        const auto chunk = saveState (from);
        SCOPED_TRACE (juce::String (pathA.length()) + " characters in each path, a chunk of " + juce::String (chunk.getSize()) + " bytes");
        loadState (to, chunk);

        // B was active when the state was saved.
        EXPECT_FALSE (to.isStateA.load());
        for (int i = 0; i < from.getParameters().size(); ++i)
            EXPECT_FLOAT_EQ (to.getParameters()[i]->getValue(), from.getParameters()[i]->getValue())
                << from.getParameters()[i]->getName (30);
        EXPECT_FLOAT_EQ (plain (to, "bypassOn"), 1.0f);

        for (int slot = 0; slot < 2; ++slot)
        {
            // Slot by slot, the blob, path, mask and baseline must all come back, and the baseline
            // must count as valid.
            EXPECT_EQ (storedBlob (to, slot), storedBlob (from, slot)) << slot;
            EXPECT_EQ (to.getSlotPresetPath (slot), from.getSlotPresetPath (slot)) << slot;
            EXPECT_EQ (to.slotDirtyMasks[(size_t) slot].load(), from.slotDirtyMasks[(size_t) slot].load()) << slot;
            EXPECT_EQ (baselineText (to, slot), baselineText (from, slot)) << slot;
            EXPECT_TRUE (to.isSlotBaselineValid (slot)) << slot;
        }

        // Both masks are non-zero, so the comparison above checks restored dirty marks rather than
        // two zeros.
        EXPECT_NE (from.slotDirtyMasks[0].load(), 0);
        EXPECT_NE (from.slotDirtyMasks[1].load(), 0);
        EXPECT_EQ (saveState (to), chunk) << "a reloaded state saves to the same bytes";

        // Switching applies A's stored blob; bypass is global, so it stays on.
        to.switchToSlotA();
        EXPECT_FLOAT_EQ (plain (to, "inputGain"), 6.0f);
        EXPECT_FLOAT_EQ (plain (to, "tapeMix"), 10.0f);
        EXPECT_FLOAT_EQ (plain (to, "bypassOn"), 1.0f);
        EXPECT_EQ (to.getSlotPresetPath (0), pathA);
    }
}

TEST_F (StateChunk, ChunkLayoutAndAttributes)
{
    const auto chunk = saveState (source);
    const auto* bytes = static_cast<const char*> (chunk.getData());
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length field excludes the 8-byte header and the closing zero byte, so it equals the size
    // minus 9.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto xml = chunkXml (chunk);
    EXPECT_EQ (xml->getTagName(), "QuorlitharState");
    // The attribute values of an untouched instance.
    EXPECT_EQ (xml->getStringAttribute ("isStateA"), "1");
    EXPECT_EQ (xml->getStringAttribute ("uiShortcutsEnabled"), "1");
    EXPECT_EQ (xml->getStringAttribute ("globalBypassOn"), "0");
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.2.0");
    EXPECT_EQ (xml->getChildByName ("STATE_B")->getAllSubText(), "0.") << "a slot never captured is empty";

    const auto baseline = xml->getChildByName ("PRESET_META")->getChildByName ("BASELINE_A")->getAllSubText();
    const auto pieces = juce::StringArray::fromTokens (baseline, ",", {});
    // One piece per tracked parameter, each written with nine decimals.
    ASSERT_EQ (pieces.size(), ParamIds::numTracked);
    for (const auto& piece : pieces)
        EXPECT_TRUE (piece.matchesWildcard ("?.?????????", false)) << piece;
    // Index 1 is lowCutFreq and index 2 is toneTilt.
    EXPECT_EQ (pieces[1], "0.000000000") << "lowCutFreq is fully open";
    EXPECT_EQ (pieces[2], "0.500000000") << "toneTilt sits in the middle";
}

//==============================================================================
TEST_F (StateChunk, UnreadableChunksChangeNothing)
{
    giveBothSlotsSettings (source);
    const auto chunk = saveState (source);
    giveBothSlotsSettings (target);
    target.switchToSlotA();
    // Handles queued messages before the first snapshot, so the comparisons see only what each
    // load changes.
    deliverMessages();

    const auto rawEdit = [&chunk] (const std::function<void (juce::MemoryBlock&)>& edit)
    {
        auto copy = chunk;
        edit (copy);
        return copy;
    };
    // Well-formed XML with a wrong root; if it were read, its isStateA of 0 would select B.
    juce::XmlElement otherRoot ("SomethingElse");
    otherRoot.setAttribute ("isStateA", 0);
    // Found by fuzzing: UTF-8 lead bytes followed by non-continuation bytes,
    // no closing zero and a length field beyond the data. The framework's own
    // UTF-8 check lets it through to a read past the text.
    juce::MemoryOutputStream brokenText;
    juce::Base64::convertFromBase64 (brokenText, "VkMyIYgKAAA8P3htbCB2ZXJzaW9uPSIxLjAiIGVuY29kaW5nPSJVVEYtOCI/Pgo8UXVvcmxpdGhhclN0YXRl"
                                                 "IHVpU2hvcnRjdXRzRW7Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz89W"
                                                 "z8/Pz89Dzw==");

    // Each chunk must leave the target exactly as before. Setting byte 7, the top byte of the
    // little-endian length, to 0x80 makes the length negative as a signed 32-bit value.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> refused {
        { "bad magic", rawEdit ([] (juce::MemoryBlock& b) { b[0] = 'X'; }) },
        { "zero length", rawEdit ([] (juce::MemoryBlock& b) { b[4] = b[5] = b[6] = b[7] = 0; }) },
        { "negative length", rawEdit ([] (juce::MemoryBlock& b) { b[7] = (char) 0x80; }) },
        { "eight bytes", juce::MemoryBlock (chunk.getData(), 8) },
        { "half the XML", juce::MemoryBlock (chunk.getData(), chunk.getSize() / 2) },
        { "wrong root tag", toBinary (otherRoot) },
        { "broken UTF-8", brokenText.getMemoryBlock() },
        { "empty", {} },
    };

    for (const auto& [name, bytes] : refused)
    {
        const auto before = takeSnapshot (target);
        loadState (target, bytes);
        EXPECT_TRUE (takeSnapshot (target) == before) << name;
    }

    // A null pointer with a non-zero size must return; nothing is checked afterwards.
    target.setStateInformation (nullptr, 100);
}

TEST_F (StateChunk, RootTagLetterCaseIsIgnoredAndIsStateAPicksTheSlot)
{
    giveBothSlotsSettings (source);
    const auto chunk = editedChunk (saveState (source), [] (juce::XmlElement& state)
                                    {
                                        // The lower-case root tag is still accepted, and the "0"
                                        // flag selects slot B.
                                        state.setTagName ("quorlitharstate");
                                        state.setAttribute ("isStateA", "0");
                                    });
    loadState (target, chunk);
    EXPECT_FALSE (target.isStateA.load());
    EXPECT_FLOAT_EQ (plain (target, "clipMode"), 2.0f) << "B's blob was applied";
    EXPECT_EQ (target.getSlotPresetPath (1), "User/Beta");
}

TEST_F (StateChunk, MissingMetaFallsBackToTheDefaultPresetAndAFreshBaseline)
{
    giveBothSlotsSettings (source);
    const auto chunk = editedChunk (saveState (source), [] (juce::XmlElement& state)
                                    { state.removeChildElement (state.getChildByName ("PRESET_META"), true); });
    loadState (target, chunk);

    // Without meta, the root flag still selects B and B's blob is applied.
    EXPECT_FALSE (target.isStateA.load());
    EXPECT_FLOAT_EQ (plain (target, "neveMix"), 5.0f);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ (target.getSlotPresetPath (slot), "Factory/Default");
    EXPECT_TRUE (target.isSlotBaselineValid (1)) << "the active slot takes the restored values as its baseline";
    EXPECT_EQ (target.slotDirtyMasks[1].load(), 0);
    EXPECT_FALSE (target.isSlotBaselineValid (0));
    EXPECT_EQ (target.slotDirtyMasks[0].load(), 0);
}

TEST_F (StateChunk, BaselineValueCountsDecideValidity)
{
    giveBothSlotsSettings (source); // B active, so A's baseline stays as the state gives it
    const auto chunk = saveState (source);
    std::vector<float> targetA;
    target.getSlotBaselineValues (0, targetA);

    // Eighteen values, one short of the count a baseline needs.
    loadState (target, editedChunk (chunk, [] (juce::XmlElement& s) { setChildText (meta (s), "BASELINE_A", valuesText (18, "0.250000000")); }));
    EXPECT_FALSE (target.isSlotBaselineValid (0));
    std::vector<float> afterShort;
    target.getSlotBaselineValues (0, afterShort);
    EXPECT_EQ (afterShort, targetA) << "a short baseline leaves the stored values";

    // Nineteen values followed by an extra 0.75.
    loadState (target, editedChunk (chunk, [] (juce::XmlElement& s) { setChildText (meta (s), "BASELINE_A", valuesText (19, "0.250000000") + ",0.75"); }));
    EXPECT_TRUE (target.isSlotBaselineValid (0));
    std::vector<float> afterLong;
    target.getSlotBaselineValues (0, afterLong);
    EXPECT_EQ (afterLong, std::vector<float> (ParamIds::numTracked, 0.25f)) << "values after the 19th are ignored";
}

TEST_F (StateChunk, InactiveMaskIsRestoredAsGivenAndRecomputedOnceActive)
{
    giveBothSlotsSettings (source);
    source.switchToSlotA();
    // Puts B's mask at 5 while A is active, so the loader has to take B's mask as given.
    const auto chunk = editedChunk (saveState (source), [] (juce::XmlElement& s) { meta (s).setAttribute ("dirtyMaskB", "5"); });
    loadState (target, chunk);

    EXPECT_TRUE (target.isStateA.load());
    EXPECT_EQ (target.slotDirtyMasks[1].load(), 5) << "bits 0 and 2";
    EXPECT_TRUE (target.isSlotDirty (1));

    // Activating B recomputes its mask from its baseline and current values.
    target.switchToSlotB();
    EXPECT_EQ (target.slotDirtyMasks[1].load(), recomputedActiveMask (target));
    EXPECT_EQ (target.slotDirtyMasks[1].load(), 1 << 11) << "only neveMix differs from B's baseline";
}

TEST_F (StateChunk, BypassIsRestoredAsAHostGesture)
{
    struct Recorder final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float value) override { events.add ("value " + juce::String (value)); }
        void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }
        juce::StringArray events;
    } recorder;

    auto& bypass = param (target, "bypassOn");
    // Without globalBypassOn, the load turns bypass off.
    const auto chunk = editedChunk (saveState (source), [] (juce::XmlElement& s) { s.removeAttribute ("globalBypassOn"); });

    // Runs with bypass on and with bypass already off; both loads must report the full begin,
    // value 0, end sequence.
    for (const float before : { 1.0f, 0.0f })
    {
        bypass.setValueNotifyingHost (before);
        bypass.addListener (&recorder);
        loadState (target, chunk);
        bypass.removeListener (&recorder);

        EXPECT_FLOAT_EQ (bypass.getValue(), 0.0f);
        EXPECT_EQ (recorder.events.joinIntoString (" | "), "begin | value 0 | end") << "bypass before: " << before;
        recorder.events.clear();
    }
}

TEST_F (StateChunk, EmptySlotTextRestoresAnEmptyBlob)
{
    // Gives B a non-empty blob first, so clearing and keeping can be told apart.
    ASSERT_TRUE (target.storeSlotBlob (1, blobWith (target, { { "tubeMix", 12.0f } })));
    ASSERT_FALSE (storedBlob (target, 1).isEmpty());

    loadState (target, saveState (source)); // source's B was never captured: "0."
    EXPECT_TRUE (storedBlob (target, 1).isEmpty());

    // A missing or dotless STATE_B keeps what the slot had.
    ASSERT_TRUE (target.storeSlotBlob (1, blobWith (target, { { "tubeMix", 12.0f } })));
    const auto kept = storedBlob (target, 1);
    // Text without a dot fails to decode, so the slot keeps its blob.
    loadState (target, editedChunk (saveState (source), [] (juce::XmlElement& s) { setChildText (s, "STATE_B", "garbage"); }));
    EXPECT_EQ (storedBlob (target, 1), kept);
    loadState (target, editedChunk (saveState (source), [] (juce::XmlElement& s) { s.removeChildElement (s.getChildByName ("STATE_B"), true); }));
    EXPECT_EQ (storedBlob (target, 1), kept);
}

TEST_F (StateChunk, StateRestoredBeforeTheFirstPrepareSurvivesIt)
{
    giveBothSlotsSettings (source);
    source.switchToSlotA();
    const auto chunk = saveState (source);
    loadState (target, chunk);
    const auto restoredB = storedBlob (target, 1);
    ASSERT_FLOAT_EQ (blobValue (restoredB, "clipMode"), 2.0f);

    // The first preparation must not overwrite the restored B blob.
    target.prepareToPlay (44100.0, 512);
    EXPECT_EQ (storedBlob (target, 1), restoredB);
    target.releaseResources();

    // Without a restored state the first preparation seeds the inactive slot.
    Processor fresh;
    setPlain (fresh, "tubeMix", 42.0f);
    fresh.prepareToPlay (44100.0, 512);
    EXPECT_FLOAT_EQ (blobValue (storedBlob (fresh, 1), "tubeMix"), 42.0f);
    fresh.releaseResources();
}

//==============================================================================
TEST (BaselineText, ParsingTakesNineteenPiecesOrNothing)
{
    // Nineteen halves, so any position a parse leaves alone still reads 0.5.
    const BaselineValues untouched { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                     0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    const struct
    {
        juce::String text;
        bool valid;
        float first, last;
    } cases[] = {
        { valuesText (19, "0.125000000"), true, 0.125f, 0.125f },
        { valuesText (18, "0.125000000"), false, 0.5f, 0.5f },
        { valuesText (20, "0.125000000"), true, 0.125f, 0.125f },
        { "", false, 0.5f, 0.5f },
        { juce::String::repeatedString (",", 18), true, 0.0f, 0.0f },
        { "abc" + juce::String::repeatedString (",-0.25", 18), true, 0.0f, -0.25f },
        { "nan" + juce::String::repeatedString (",1e99999999999", 18), true, 0.0f, 0.0f },
        { "inf" + juce::String::repeatedString (",1e999", 18), true, 0.0f, 0.0f },
        { "7" + juce::String::repeatedString (",3e38", 18), true, 7.0f, 3e38f },
    };

    for (const auto& c : cases)
    {
        auto values = untouched;
        EXPECT_EQ (parseBaseline (c.text, values), c.valid) << c.text.substring (0, 40);
        EXPECT_FLOAT_EQ (values.front(), c.first) << c.text.substring (0, 40);
        EXPECT_FLOAT_EQ (values.back(), c.last) << c.text.substring (0, 40);
    }

    BaselineValues roundTrip {};
    ASSERT_TRUE (parseBaseline (formatBaseline (untouched), roundTrip));
    EXPECT_EQ (roundTrip, untouched);
}

TEST (BaselineText, DirtyMaskTextKeepsTheNineteenBits)
{
    const std::vector<std::pair<juce::String, int32_t>> cases {
        { "5", 5 }, { " 7", 7 }, { "", 0 }, { "abc", 0 }, { "12abc", 12 }, { "+5", 0 },
        { "-1", 0x7ffff }, { "-2147483648", 0 }, { "524288", 0 }, { "99999999999", (int32_t) (1215752191u & 0x7ffffu) },
    };

    for (const auto& [text, mask] : cases)
        EXPECT_EQ (parseDirtyMask (text), mask) << text;
}

TEST (SlotBlobText, DecodingRefusesDamagedSizes)
{
    const juce::MemoryBlock original ("some bytes", 10);
    const auto text = original.toBase64Encoding();

    const std::vector<std::pair<juce::String, bool>> cases {
        { text, true }, { "  " + text + "\n", true }, { "0.", true }, { "no dot here", false },
        { "-5." + text.fromFirstOccurrenceOf (".", false, false), false }, { "12a." + text.fromFirstOccurrenceOf (".", false, false), false },
        { "999999999.AB", false }, { "99999999999.", false }, { "11." + text.fromFirstOccurrenceOf (".", false, false), true },
    };

    for (const auto& [input, accepted] : cases)
    {
        // Pre-filled, so a refused decode can be shown to leave the blob untouched.
        juce::MemoryBlock blob ("previous", 8);
        EXPECT_EQ (decodeSlotBlobText (input, blob), accepted) << input;
        if (! accepted)
        {
            EXPECT_EQ (blob, juce::MemoryBlock ("previous", 8)) << input;
        }
    }

    juce::MemoryBlock decoded;
    ASSERT_TRUE (decodeSlotBlobText (text, decoded));
    EXPECT_EQ (decoded, original);
}
