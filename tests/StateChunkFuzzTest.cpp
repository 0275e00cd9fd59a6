// Seeded randomised test of setStateInformation over mutated valid chunks:
// truncations, bit flips, wrong length fields, broken blob text, hostile
// numbers, wrong baseline counts, broken structure and broken slot blobs.
// After every load the instance must either be exactly as before (the load
// was refused as a whole) or hold a consistent state.

#include "text/SafeXml.h"
#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace slottest;

namespace
{
// A fixed seed makes every run, and any failing iteration, reproducible; the seed is printed at
// the end.
constexpr juce::int64 seed = 0x51a7e5eedLL;
// Upper bound on the number of chunks per run; the loop also stops when timeBudgetMs runs out.
constexpr int iterations = 2500;
constexpr juce::uint32 timeBudgetMs = 4000; // sanitizer builds run fewer iterations of the same sequence

// Strings fed where a number is expected: one ordinary value, empty text, nan and infinities,
// exponents beyond double, values past the 32-bit range, hex, leading spaces and a malformed
// decimal.
const char* const hostileNumbers[] = { "0.5", "", "nan", "-nan", "inf", "-inf", "1e99999999999", "1e-99999999999",
                                       "-1e308", "1e308", "abc", "99999999999999999999", "-2147483648", "0x10",
                                       "  3", "1.5.5", "-0", "4294967296", "1e38", "-3.4e39" };

// Produces damaged copies of one saved chunk. Raw damage works on the stored bytes, while the
// other kinds edit a copy of the parsed XML and serialise it again with toBinary.
class ChunkMutator final
{
public:
    explicit ChunkMutator (const juce::MemoryBlock& validChunk) : valid (validChunk), xml (chunkXml (validChunk)) {}

    // Picks one of nine kinds uniformly and names it in description for the failure trace; the
    // last kind applies three XML edits to the same copy.
    juce::MemoryBlock mutate (juce::Random& rng, juce::String& description) const
    {
        switch (rng.nextInt (9))
        {
            case 0: description = "truncated"; return truncated (valid, rng);
            case 1: description = "bit flips"; return withBitFlips (valid, rng);
            case 2: description = "length field"; return withLengthField (valid, rng);
            case 3: description = "blob text"; return edited ([&] (juce::XmlElement& s) { breakBlobText (s, rng); });
            case 4: description = "baseline"; return edited ([&] (juce::XmlElement& s) { breakBaseline (s, rng); });
            case 5: description = "meta attributes"; return edited ([&] (juce::XmlElement& s) { breakMetaAttributes (s, rng); });
            case 6: description = "structure"; return edited ([&] (juce::XmlElement& s) { breakStructure (s, rng); });
            case 7: description = "slot blob"; return edited ([&] (juce::XmlElement& s) { breakSlotBlob (s, rng); });
            default:
            {
                description = "several";
                return edited ([&] (juce::XmlElement& s)
                               {
                                   breakBaseline (s, rng);
                                   breakSlotBlob (s, rng);
                                   breakMetaAttributes (s, rng);
                               });
            }
        }
    }

private:
    static const char* pick (juce::Random& rng) { return hostileNumbers[rng.nextInt ((int) std::size (hostileNumbers))]; }
    // Returns null when the chosen child is absent; setText ignores null.
    static juce::XmlElement* pickSlotChild (juce::XmlElement& parent, juce::Random& rng, const char* a, const char* b)
    {
        return parent.getChildByName (rng.nextBool() ? a : b);
    }

    static juce::MemoryBlock truncated (const juce::MemoryBlock& chunk, juce::Random& rng)
    {
        // Keeps a prefix of 0 to size - 1 bytes, so the result is always shorter than the chunk
        // and may be empty.
        return { chunk.getData(), (size_t) rng.nextInt ((int) chunk.getSize()) };
    }

    static juce::MemoryBlock withBitFlips (const juce::MemoryBlock& chunk, juce::Random& rng)
    {
        auto copy = chunk;
        // Flips one to eight single bits at random byte positions; the same bit hit twice cancels
        // out.
        for (int flips = 1 + rng.nextInt (8); --flips >= 0;)
            copy[(size_t) rng.nextInt ((int) copy.getSize())] ^= (char) (1 << rng.nextInt (8));
        return copy;
    }

    static juce::MemoryBlock withLengthField (const juce::MemoryBlock& chunk, juce::Random& rng)
    {
        auto copy = chunk;
        // Half the time the length is a random 32-bit value. Otherwise it is the correct length
        // (size minus 9) shifted by -10 to +10, so a 1000-byte chunk gets 981 to 1001. The value
        // is written little-endian at offset 4, over the length field.
        const auto length = rng.nextBool() ? (juce::uint32) rng.nextInt() : (juce::uint32) ((int) chunk.getSize() - 9 + rng.nextInt (21) - 10);
        const auto stored = juce::ByteOrder::swapIfBigEndian (length);
        copy.copyFrom (&stored, 4, 4);
        return copy;
    }

    juce::MemoryBlock edited (const std::function<void (juce::XmlElement&)>& edit) const
    {
        // Works on a deep copy, so the parsed original stays intact for every later mutation.
        auto copy = std::make_unique<juce::XmlElement> (*xml);
        edit (*copy);
        return toBinary (*copy);
    }

    static void setText (juce::XmlElement* element, const juce::String& text)
    {
        if (element == nullptr)
            return;
        // Replaces all child nodes with a single text node.
        element->deleteAllChildElements();
        element->addTextElement (text);
    }

    static juce::String randomText (juce::Random& rng, int maxLength)
    {
        juce::String text;
        for (int n = rng.nextInt (maxLength + 1); --n >= 0;)
            text += (juce::juce_wchar) (32 + rng.nextInt (95));
        return text;
    }

    static void breakBlobText (juce::XmlElement& state, juce::Random& rng)
    {
        auto* child = pickSlotChild (state, rng, "STATE_A", "STATE_B");
        const auto text = child->getAllSubText();
        // The slot text carries a size before its first dot. body is the encoded data after it,
        // which the cases below reuse behind an overflowing, negative or random size, or without
        // any size.
        const auto body = text.fromFirstOccurrenceOf (".", false, false);

        switch (rng.nextInt (7))
        {
            case 0: setText (child, randomText (rng, 200)); break;
            case 1: setText (child, body); break;
            case 2: setText (child, "99999999999." + body); break;
            case 3: setText (child, "-2147483648." + body); break;
            case 4: setText (child, text.substring (0, rng.nextInt (text.length() + 1))); break;
            case 5: setText (child, juce::String (rng.nextInt (1 << 20)) + "." + body); break;
            // Replaces every occurrence of one character of body with '#'; jmax keeps the index
            // range non-zero when body is empty.
            default: setText (child, text.replaceCharacter (body[rng.nextInt (juce::jmax (1, body.length()))], '#')); break;
        }
    }

    static void breakBaseline (juce::XmlElement& state, juce::Random& rng)
    {
        if (auto* meta = state.getChildByName ("PRESET_META"))
        {
            juce::StringArray pieces;
            // Zero to 25 hostile pieces, so counts below, at and above the nineteen that a
            // baseline needs all occur.
            for (int n = rng.nextInt (26); --n >= 0;)
                pieces.add (pick (rng));
            setText (pickSlotChild (*meta, rng, "BASELINE_A", "BASELINE_B"), pieces.joinIntoString (","));
        }
    }

    static void breakMetaAttributes (juce::XmlElement& state, juce::Random& rng)
    {
        if (auto* meta = state.getChildByName ("PRESET_META"))
        {
            meta->setAttribute (rng.nextBool() ? "dirtyMaskA" : "dirtyMaskB", pick (rng));
            if (rng.nextBool())
                meta->setAttribute (rng.nextBool() ? "slotAPath" : "slotBPath", randomText (rng, 80));
        }
        // The root flags get hostile numbers as well.
        state.setAttribute (rng.nextBool() ? "isStateA" : "globalBypassOn", pick (rng));
    }

    static void breakStructure (juce::XmlElement& state, juce::Random& rng)
    {
        const char* const tags[] = { "STATE_A", "STATE_B", "PRESET_META" };
        auto* child = state.getChildByName (tags[rng.nextInt (3)]);

        switch (rng.nextInt (5))
        {
            // The five edits remove a child, put a duplicate in front, lower-case a child tag,
            // change the root tag's case or spelling, or drop one root flag.
            case 0: state.removeChildElement (child, true); break;
            case 1: state.prependChildElement (new juce::XmlElement (*child)); break;
            case 2: child->setTagName (child->getTagName().toLowerCase()); break;
            case 3: state.setTagName (rng.nextBool() ? "quorlitharstate" : "QuorlitharStat"); break;
            default: state.removeAttribute (rng.nextBool() ? "isStateA" : "globalBypassOn"); break;
        }
    }

    static void breakSlotBlob (juce::XmlElement& state, juce::Random& rng)
    {
        auto* child = pickSlotChild (state, rng, "STATE_A", "STATE_B");
        juce::MemoryBlock blob;
        // The slot text decodes as a size-prefixed base64 MemoryBlock. A blob that fails to decode
        // or is empty, such as a never-captured slot's "0.", is left alone.
        if (! blob.fromBase64Encoding (child->getAllSubText()) || blob.isEmpty())
            return;

        auto tree = blobToTree (blob);
        switch (rng.nextInt (5))
        {
            case 0:
                // Sets the "value" property of one to four random children to hostile strings,
                // stopping early if the tree has no children.
                for (int n = 1 + rng.nextInt (4); --n >= 0 && tree.getNumChildren() > 0;)
                    tree.getChild (rng.nextInt (tree.getNumChildren())).setProperty ("value", pick (rng), nullptr);
                blob = treeToBlob (tree);
                break;
            case 1:
                if (tree.getNumChildren() > 0)
                    tree.removeChild (rng.nextInt (tree.getNumChildren()), nullptr);
                blob = treeToBlob (tree);
                break;
            // Replaces the blob with a well-formed tree of another root type that holds one PARAM
            // child.
            case 2: blob = treeToBlob (juce::ValueTree ("OtherType").getOrCreateChildWithName ("PARAM", nullptr).getParent()); break;
            case 3: blob = withBitFlips (blob, rng); break;
            default: blob = truncated (blob, rng); break;
        }

        setText (child, blob.toBase64Encoding());
    }

    juce::MemoryBlock valid;
    std::unique_ptr<juce::XmlElement> xml;
};

// Checks every parameter: its normalised value is finite and in 0..1, and its raw value lies in
// its range and equals the conversion of the normalised one. The root flags must match the chunk,
// with isStateA defaulting to true and globalBypassOn to false. Both dirty masks must fit in
// nineteen bits, every baseline value must be finite, and the active slot needs a valid baseline
// whose mask equals a fresh recompute.
void expectConsistentAfterLoad (Processor& p, const juce::XmlElement& state)
{
    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto normalised = parameter->getValue();
        const auto plainValue = ranged->convertFrom0to1 (normalised);
        const auto raw = p.getParameterTree().getRawParameterValue (ranged->paramID)->load();
        EXPECT_TRUE (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f) << ranged->paramID;
        EXPECT_TRUE (std::isfinite (raw) && raw >= ranged->getNormalisableRange().start && raw <= ranged->getNormalisableRange().end)
            << ranged->paramID << " " << raw;
        EXPECT_FLOAT_EQ (raw, plainValue) << ranged->paramID;
    }

    EXPECT_EQ (p.isStateA.load(), state.getBoolAttribute ("isStateA", true));
    EXPECT_EQ (plain (p, "bypassOn") > 0.5f, state.getBoolAttribute ("globalBypassOn", false));

    for (int slot = 0; slot < 2; ++slot)
    {
        // 0x7ffff covers the low nineteen bits; any higher bit fails.
        EXPECT_EQ (p.slotDirtyMasks[(size_t) slot].load() & ~0x7ffff, 0) << slot;
        std::vector<float> baseline;
        p.getSlotBaselineValues (slot, baseline);
        for (const auto value : baseline)
            EXPECT_TRUE (std::isfinite (value)) << slot;
    }

    EXPECT_TRUE (p.isSlotBaselineValid (activeSlotOf (p)));
    EXPECT_EQ (p.slotDirtyMasks[(size_t) activeSlotOf (p)].load(), recomputedActiveMask (p));
}
} // namespace

TEST (StateChunkFuzz, MutatedChunksAreRefusedWholeOrLeaveAConsistentState)
{
    // The source differs from the defaults in both slots, holds a preset path and has bypass on,
    // so mutations land on non-default values.
    Processor source;
    setPlain (source, "inputGain", 4.5f);
    setPlain (source, "lowCutFreq", 320.0f);
    source.setActiveSlotPresetPath ("User/One");
    setPlain (source, "tubeMix", 60.0f);
    source.switchToSlotB();
    setPlain (source, "clipMode", 0.0f);
    setPlain (source, "globalMix", 70.0f);
    setPlain (source, "bypassOn", 1.0f);
    const auto validChunk = saveState (source);
    const ChunkMutator mutator (validChunk);

    Processor p;
    juce::Random rng (seed);
    const auto start = juce::Time::getMillisecondCounter();
    int run = 0, applied = 0;

    // Unsigned subtraction of the millisecond counters stays correct across wrap-around.
    for (; run < iterations && juce::Time::getMillisecondCounter() - start < timeBudgetMs; ++run)
    {
        // Every 25th iteration reloads the valid chunk, so the instance does not drift ever
        // further from a normal state.
        if (run % 25 == 0)
            loadState (p, validChunk);

        juce::String description;
        const auto chunk = mutator.mutate (rng, description);
        SCOPED_TRACE ("iteration " + juce::String (run) + " (" + description + ")");

        const auto before = takeSnapshot (p);
        loadState (p, chunk);

        const auto parsed = readBinaryXml (chunk.getData(), chunk.getSize());

        // A chunk that does not parse, or whose root tag differs ignoring case, must be refused
        // whole. Any other chunk counts as applied and must leave a consistent state.
        if (parsed == nullptr || ! parsed->getTagName().equalsIgnoreCase ("QuorlitharState"))
        {
            EXPECT_TRUE (takeSnapshot (p) == before);
        }
        else
        {
            ++applied;
            expectConsistentAfterLoad (p, *parsed);
        }

        // Stops at the first failure, so one fault is not reported once per remaining iteration.
        if (::testing::Test::HasFailure())
            break;

        // The instance stays usable: it saves a readable state.
        const auto saved = saveState (p);
        EXPECT_NE (readBinaryXml (saved.getData(), saved.getSize()), nullptr);
    }

    // Even under the time budget, more than 100 chunks must run, and more than a quarter must pass
    // the outer check, so the XML mutations are really exercised.
    EXPECT_GT (run, 100);
    EXPECT_GT (applied, run / 4) << "most mutations must reach past the outer form";
    std::cout << "[ fuzz     ] " << run << " chunks, " << applied << " loaded, seed " << seed << std::endl;
}
