// Whatever the processor accepts (a preset file, a state chunk, a stored slot
// blob) it must write back within what it reads: after loading, a copy to the
// other slot and switches, the state it saves loads into a fresh instance and
// saves again to the same bytes, and the preset it saves loads again. What it
// cannot write back it refuses, changing nothing.

#include "PresetTextMutation.h"
#include "SanitizerBuild.h"
#include "SlotTestSupport.h"
#include "slots/SlotBlob.h"
#include "text/SafeXml.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace slottest;

namespace
{
juce::String repeated (juce::juce_wchar character, int bytes)
{
    const auto one = juce::String::charToString (character);
    return juce::String::repeatedString (one, bytes / (int) one.getNumBytesAsUTF8());
}

/** A preset of the live settings whose root carries extra attribute text
    (written as given, so it may hold raw quotes inside apostrophes). */
juce::String presetWithRoot (Processor& p, const juce::String& rootAttributes, const juce::String& paramsExtra = {})
{
    const auto xml = p.getParameterTree().copyState().createXml();
    auto text = xml->toString();
    const auto tag = juce::String ("<QuorlitharParamsV2");
    text = text.replace (tag + ">", tag + " " + rootAttributes + ">");
    return text.replace ("</QuorlitharParamsV2>", paramsExtra + "</QuorlitharParamsV2>");
}

/** The framework's binary XML around bytes given as they are. */
juce::MemoryBlock binaryOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** A blob of the live settings whose root carries extra attribute text. */
juce::MemoryBlock blobWithRoot (Processor& p, const juce::String& rootAttributes, const juce::String& children = {})
{
    const auto xml = p.getParameterTree().copyState().createXml();
    auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());
    text = text.replace ("<QuorlitharParamsV2>", "<QuorlitharParamsV2 " + rootAttributes + ">" + children);
    return binaryOf (text.toStdString());
}

/** The state p saves, with one edit of its XML. */
juce::MemoryBlock stateEdited (Processor& p, const std::function<void (juce::XmlElement&)>& edit)
{
    auto xml = chunkXml (saveState (p));
    edit (*xml);
    return toBinary (*xml);
}

void setSlotText (juce::XmlElement& state, const char* tag, const juce::MemoryBlock& blob)
{
    auto* child = state.getChildByName (tag);
    child->deleteAllTextElements();
    child->addTextElement (blob.toBase64Encoding());
}

bool loadPresetBytes (Processor& p, const std::string& bytes)
{
    const auto file = p.presetManager->getUserFolder().getChildFile ("Crafted.qel");
    EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    if (! p.presetManager->loadPresetFile (file))
        return false;
    p.setActiveSlotPresetPath ("User/Crafted");
    return true;
}

void expectSameValues (Processor& a, Processor& b)
{
    for (int i = 0; i < a.getParameters().size(); ++i)
        EXPECT_FLOAT_EQ (a.getParameters()[i]->getValue(), b.getParameters()[i]->getValue()) << a.getParameters()[i]->getName (30);
}

/** What a user does next: copy A to B, switch back and forth. */
void copyAndSwitch (Processor& p)
{
    p.copySlot (0, 1);
    p.switchToSlotB();
    p.switchToSlotA();
    p.switchToSlotB();
}

/** Saves p's state and preset, reads both into a fresh instance, which must
    accept them and save the same state bytes and settings. */
void expectWritesBack (Processor& p)
{
    const auto saved = saveState (p);
    ASSERT_LE (saved.getSize(), maxBinaryXmlBytes);

    Processor fresh;
    ASSERT_EQ (fresh.loadStateChunk (saved.getData(), saved.getSize()), juce::String());
    EXPECT_TRUE (sameBytes (saveState (fresh), saved)) << "a reopened state saves to the same bytes";
    expectSameValues (fresh, p);

    const auto preset = p.presetManager->getUserFolder().getChildFile ("Written.qel");
    ASSERT_TRUE (p.presetManager->saveStateToFile (preset));
    EXPECT_LE (preset.getSize(), 8 * 1024);
    EXPECT_TRUE (fresh.presetManager->loadPresetFile (preset));
}

struct Crafted
{
    const char* name;
    std::function<void (Processor&)> prepare; // settings before the crafted input
    std::function<juce::String (Processor&)> load; // the refusal, or empty when accepted
    bool refused;
};

juce::String asPreset (Processor& p, const juce::String& text)
{
    return loadPresetBytes (p, text.toStdString()) ? juce::String() : "refused";
}

juce::String asState (Processor& p, const juce::MemoryBlock& chunk)
{
    return p.loadStateChunk (chunk.getData(), chunk.getSize());
}

void someSettings (Processor& p)
{
    setPlain (p, "inputGain", 4.0f);
    p.switchToSlotB();
    setPlain (p, "tubeMix", 20.0f);
    p.switchToSlotA();
}
} // namespace

TEST (WriteBack, CraftedInputsAreRefusedOrWrittenBackAndReadAgain)
{
    const auto bigAttribute = [] (juce::juce_wchar c, int bytes) { return "z='" + repeated (c, bytes) + "'"; };
    const auto junkChildren = [] (int bytes) { return "<JUNK z=\"" + repeated ('j', bytes) + "\"/>"; };

    const std::vector<Crafted> rows {
        { "preset: one ASCII root attribute of 48 KB", someSettings,
          [&] (Processor& p) { return asPreset (p, presetWithRoot (p, bigAttribute ('a', 48 * 1024))); }, false },
        { "preset: a root attribute of 10.8 KB of quotes", someSettings,
          [&] (Processor& p) { return asPreset (p, presetWithRoot (p, bigAttribute ('"', 10800))); }, false },
        { "preset: a root attribute of 13 KB of line breaks", someSettings,
          [&] (Processor& p) { return asPreset (p, presetWithRoot (p, bigAttribute ('\n', 13 * 1024))); }, false },
        { "preset: a root attribute of 18.7 KB of U+07FF", someSettings,
          [&] (Processor& p) { return asPreset (p, presetWithRoot (p, bigAttribute (0x7ff, 18700))); }, false },
        { "preset: a root attribute of 1 KB written back and 40 small ones", someSettings,
          [&] (Processor& p)
          {
              juce::String attributes = "a='" + repeated ('a', 1010) + "'";
              for (int i = 0; i < 20; ++i)
                  attributes << " b" << i << "=\"&quot;&amp;\"";
              return asPreset (p, presetWithRoot (p, attributes));
          }, false },
        { "preset: a value of 40 KB of zeros", someSettings,
          [&] (Processor& p)
          { return asPreset (p, presetWithRoot (p, "", "<PARAM id=\"fetMix\" value=\"1." + repeated ('0', 40000) + "1\"/>")); }, false },
        { "state: slot A's path 30,000 raw two-byte characters", someSettings,
          [&] (Processor& p)
          { return asState (p, stateEdited (p, [] (auto& s) { s.getChildByName ("PRESET_META")->setAttribute ("slotAPath", repeated (0xe9, 60000)); })); }, true },
        { "state: slot B's path one byte over 4096", someSettings,
          [&] (Processor& p)
          { return asState (p, stateEdited (p, [] (auto& s) { s.getChildByName ("PRESET_META")->setAttribute ("slotBPath", repeated ('"', 4097)); })); }, true },
        { "state: both paths 4096 bytes of quotes", someSettings,
          [&] (Processor& p)
          {
              return asState (p, stateEdited (p, [] (auto& s)
                                              {
                                                  s.getChildByName ("PRESET_META")->setAttribute ("slotAPath", repeated ('"', 4096));
                                                  s.getChildByName ("PRESET_META")->setAttribute ("slotBPath", repeated ('&', 4096));
                                              }));
          }, false },
        { "state: slot A's blob grows past a slot written back", someSettings,
          [&] (Processor& p)
          { return asState (p, stateEdited (p, [&] (auto& s) { setSlotText (s, "STATE_A", blobWithRoot (p, bigAttribute ('"', 1000))); })); }, true },
        { "state: slot B's blob over a slot as it stands", someSettings,
          [&] (Processor& p)
          { return asState (p, stateEdited (p, [&] (auto& s) { setSlotText (s, "STATE_B", blobWithRoot (p, bigAttribute ('a', 5000))); })); }, true },
        { "state: slot B's blob of 10 KB that does not read", someSettings,
          [&] (Processor& p)
          {
              juce::MemoryBlock noise (10000, true);
              return asState (p, stateEdited (p, [&] (auto& s) { setSlotText (s, "STATE_B", noise); }));
          }, true },
        { "state: slot A's blob sets one parameter beside 3.5 KB of other children", someSettings,
          [&] (Processor& p)
          {
              const auto blob = binaryOf (("<QuorlitharParamsV2>" + junkChildren (3500) + "<PARAM id=\"fetMix\" value=\"3\"/></QuorlitharParamsV2>").toStdString());
              return asState (p, stateEdited (p, [&] (auto& s) { setSlotText (s, "STATE_A", blob); }));
          }, true },
        { "state: slot B's blob under the bound", someSettings,
          [&] (Processor& p)
          { return asState (p, stateEdited (p, [&] (auto& s) { setSlotText (s, "STATE_B", blobWithRoot (p, bigAttribute ('"', 300))); })); }, false },
        { "slot store: a blob over a slot", someSettings,
          [&] (Processor& p) { return p.storeSlotBlob (1, blobWithRoot (p, bigAttribute ('a', 5000))) ? juce::String() : "refused"; }, true },
        { "slot store: a blob that grows past a slot written back", someSettings,
          [&] (Processor& p) { return p.storeSlotBlob (0, blobWithRoot (p, bigAttribute ('"', 1000))) ? juce::String() : "refused"; }, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        Processor p;
        row.prepare (p);
        const auto before = takeSnapshot (p);
        const auto refusal = row.load (p);

        if (row.refused)
        {
            EXPECT_TRUE (refusal.isNotEmpty());
            EXPECT_TRUE (takeSnapshot (p) == before) << "a refusal changes nothing";
            continue;
        }

        ASSERT_EQ (refusal, juce::String());
        copyAndSwitch (p);
        expectWritesBack (p);
    }
}

TEST (WriteBack, ACaptureThatDoesNotFitKeepsWhatTheSlotHad)
{
    Processor p;
    setPlain (p, "tubeMix", 20.0f);
    p.switchToSlotB();
    p.switchToSlotA();
    const auto slotA = storedBlob (p, 0);
    setPlain (p, "tubeMix", 30.0f);

    // Nothing the processor accepts gets here; the tree is given it directly.
    auto huge = p.getParameterTree().copyState();
    huge.setProperty ("z", repeated ('a', 5000), nullptr);
    p.getParameterTree().replaceState (huge);

    juce::MemoryBlock out;
    EXPECT_FALSE (p.getSlotBlob (0, out));
    EXPECT_TRUE (out.isEmpty());
    const auto chunk = saveState (p);
    EXPECT_TRUE (sameBytes (storedBlob (p, 0), slotA)) << "a failed capture in a state save";
    EXPECT_NE (chunkXml (chunk)->getChildByName ("STATE_A")->getAllSubText(), "0.");

    p.switchToSlotB();
    EXPECT_TRUE (sameBytes (storedBlob (p, 0), slotA)) << "a failed capture in a switch";
}

// Seeded arbitrary text: real presets and a real state, cut, flipped, given
// hostile tokens and runs of up to 60 KB of the characters that grow most when
// written back, each loaded as a preset and as a state into one long-lived
// instance. After each, the state it saves must be read back by a fresh one.
TEST (WriteBack, ArbitraryTextLoadedAsPresetAndStateIsWrittenBackAndReadAgain)
{
    constexpr int rounds = sanitizerBuild ? 40 : 300;
    Processor p;
    someSettings (p);
    std::vector<std::string> seeds;
    for (const auto* name : { "Default", "Warm Vox", "Tape Crunch" })
    {
        p.presetManager->installFactoryPreset (juce::String (name) + ".qel");
        seeds.push_back (p.presetManager->resolvePresetFile ("Factory/" + juce::String (name)).loadFileAsString().toStdString());
        ASSERT_FALSE (seeds.back().empty()) << name;
    }
    seeds.push_back (chunkXml (saveState (p))->toString (juce::XmlElement::TextFormat().singleLine()).toStdString());

    const juce::juce_wchar growing[] = { '"', '&', '\n', 0x7ff, 0xe9, 'a', 0x10fffd };
    std::mt19937 rng (0x77b1ace5u);
    const auto pick = [&rng] (size_t n) { return std::uniform_int_distribution<size_t> (0, n - 1) (rng); };

    for (int round = 0; round < rounds; ++round)
    {
        auto text = seeds[pick (seeds.size())];
        for (int mutations = 1 + (int) pick (3); mutations > 0; --mutations)
        {
            if (pick (2) == 0)
            {
                text = mutatePresetText (std::move (text), rng);
                continue;
            }
            // A long run inside an attribute value, or as a new attribute after a tag's name.
            const auto run = repeated (growing[pick (std::size (growing))], 1 + (int) pick (60000)).toStdString();
            if (pick (2) == 0)
            {
                if (const auto at = text.find ("=\"", pick (text.size() + 1)); at != std::string::npos)
                    text.insert (at + 2, run);
            }
            else if (const auto at = text.find ('<', pick (text.size() + 1)); at != std::string::npos)
            {
                if (const auto end = text.find_first_of (" />", at + 1); end != std::string::npos)
                    text.insert (end, " z='" + run + "'");
            }
        }

        SCOPED_TRACE ("round " + juce::String (round) + ", " + juce::String ((int) text.size()) + " bytes");
        loadPresetBytes (p, text);
        const auto chunk = binaryOf (text);
        p.loadStateChunk (chunk.getData(), chunk.getSize());
        p.switchToSlotB();
        p.switchToSlotA();
        expectWritesBack (p);

        if (HasFatalFailure())
            return;
    }
}
