// The bytes the processor stores, built here by hand from their layout (the
// binary XML wrapper, the memory-block text form, attribute order, line ends,
// the 9-decimal baselines) and compared byte for byte with what it writes;
// and the value texts of a loaded preset, which every later save keeps.

#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Values = std::vector<std::pair<std::string, std::string>>; // id, value text, in the tree's order

// Every expected XML text starts with this declaration, followed by a space in slot blobs and the
// state chunk but by two line ends in preset files.
const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

/** The twenty parameters at their defaults as the framework writes numbers,
    in the tree's order (by id). */
Values defaultValues()
{
    // The values are the texts the framework writes, so whole numbers keep a ".0"; the list is
    // sorted by id because the expected bytes put the parameters in that order.
    return { { "autoGainOn", "0.0" },      { "bypassOn", "0.0" },    { "clarityOn", "1.0" },
             { "cleanMode", "0.0" },       { "clipMode", "1.0" },    { "depthGain", "0.0" },
             { "fetMix", "0.0" },          { "globalMix", "100.0" }, { "highCutFreq", "20000.0" },
             { "inputGain", "0.0" },       { "lowCutFreq", "10.0" }, { "neveMix", "0.0" },
             { "outputGain", "0.0" },      { "outputHpf", "10.0" },  { "outputLpf", "20000.0" },
             { "sslMix", "0.0" },          { "tapeMix", "0.0" },     { "toneTilt", "0.0" },
             { "tubeMix", "0.0" },         { "ureiMix", "0.0" } };
}

// Copies the list and replaces the text of every entry whose id matches; an unknown id leaves the
// copy as it was, so calls nest to change several values.
Values with (Values values, const std::string& id, const std::string& text)
{
    for (auto& [name, value] : values)
        if (name == id)
            value = text;
    return values;
}

// With an empty indent and line end this gives the single-line form of the slot blobs; with "  "
// and a line end it gives the lines of a preset file. withBypass false leaves out bypassOn, as
// slot blobs do.
std::string paramElements (const Values& values, bool withBypass, const std::string& indent, const std::string& lineEnd)
{
    std::string out;
    for (const auto& [id, value] : values)
        if (withBypass || id != "bypassOn")
            out += indent + "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>" + lineEnd;
    return out;
}

/** The binary XML wrapper: 'VC2!', the text length (little-endian), the text, a zero. */
std::string binaryXml (const std::string& xml)
{
    std::string out = "VC2!";
    // Four length bytes, lowest first: a 300-byte text gives 0x2C, 0x01, 0x00, 0x00. The length
    // does not count the closing zero.
    for (int shift = 0; shift < 32; shift += 8)
        out += (char) ((xml.size() >> shift) & 0xff);
    return out + xml + '\0';
}

/** A slot blob: the parameters but the bypass, on one line. */
std::string slotBlob (const Values& values)
{
    return binaryXml (std::string (declaration) + " <QuorlitharParamsV2>" + paramElements (values, false, "", "") + "</QuorlitharParamsV2>");
}

/** The memory-block text form: the size, ".", then 6-bit groups taken from the
    lowest bit of the first byte upwards, each a character of the table. */
std::string blockText (const std::string& bytes)
{
    static const char* const table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    std::string out = std::to_string (bytes.size()) + ".";
    const size_t bits = bytes.size() * 8;
    // A group starts every six bits and the last may be short: one byte gives groups at bits 0 and
    // 6, the second holding only bits 6 and 7, so the text is "1." and two characters. No bytes
    // give only "0.".
    for (size_t first = 0; first < bits; first += 6)
    {
        int group = 0;
        for (size_t b = 0; b < 6 && first + b < bits; ++b)
            if (((unsigned char) bytes[(first + b) / 8] >> ((first + b) % 8)) & 1)
                group |= 1 << b;
        out += table[group];
    }
    return out;
}

std::string asString (const juce::MemoryBlock& block)
{
    // Uses the block's size, not a terminator, so the closing zero of the binary form stays in the
    // comparison.
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

/** The value texts of every PARAM element of a document, in order. */
std::vector<std::string> valueTexts (const juce::XmlElement& xml)
{
    std::vector<std::string> texts;
    // Kept as "id=value" strings so that a mismatch shows the literal value text, not a parsed
    // number.
    for (const auto* child : xml.getChildWithTagNameIterator ("PARAM"))
        texts.push_back (child->getStringAttribute ("id").toStdString() + "=" + child->getStringAttribute ("value").toStdString());
    return texts;
}

std::vector<std::string> valueTexts (const juce::MemoryBlock& blob)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    // A blob that does not parse gives an empty list, which fails the comparison instead of
    // dereferencing null.
    return xml != nullptr ? valueTexts (*xml) : std::vector<std::string> {};
}

// Applies the same filter as paramElements, so a preset compares with bypassOn and a slot blob
// without it.
std::vector<std::string> expectedTexts (const Values& values, bool withBypass)
{
    std::vector<std::string> texts;
    for (const auto& [id, value] : values)
        if (withBypass || id != "bypassOn")
            texts.push_back (id + "=" + value);
    return texts;
}
} // namespace

TEST (StoredBytes, StateChunkIsWrittenAsLaidOut)
{
    QelQuorlitharAudioProcessor p;
    p.prepareToPlay (44100.0, 64); // seeds slot B with the defaults
    setPlain (p, "inputGain", 1.5f);
    setPlain (p, "cleanMode", 2.0f);
    setPlain (p, "bypassOn", 1.0f);
    p.setUiShortcutsEnabled (false);

    // Slot A holds the live settings: the three values set above, written as the framework prints
    // them.
    const auto slotA = with (with (with (defaultValues(), "inputGain", "1.5"), "cleanMode", "2.0"), "bypassOn", "1.0");
    // Both slots expect the same baseline: nineteen comma-separated values, each with nine
    // decimals.
    const std::string defaultBaseline = "0.500000000,0.000000000,0.500000000,1.000000000,0.500000000,0.500000000,"
                                        "0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,"
                                        "0.500000000,0.000000000,0.000000000,1.000000000,1.000000000,0.000000000,"
                                        "1.000000000";
    // Attribute order, their values and the absence of line breaks are all part of the expected
    // bytes; uiShortcutsEnabled and globalBypassOn follow the calls above.
    const auto xml = std::string (declaration)
                     + " <QuorlitharState isStateA=\"1\" uiShortcutsEnabled=\"0\" globalBypassOn=\"1\""
                     + " pluginVersion=\"1.2.0\">"
                     + "<STATE_A>" + blockText (slotBlob (slotA)) + "</STATE_A>"
                     + "<STATE_B>" + blockText (slotBlob (defaultValues())) + "</STATE_B>"
                     + "<PRESET_META slotAPath=\"Factory/Default\" slotBPath=\"Factory/Default\""
                     + " dirtyMaskA=\"16385\" dirtyMaskB=\"0\">"
                     + "<BASELINE_A>" + defaultBaseline + "</BASELINE_A>"
                     + "<BASELINE_B>" + defaultBaseline + "</BASELINE_B>"
                     + "</PRESET_META></QuorlitharState>";

    juce::MemoryBlock written;
    p.getStateInformation (written);
    // Compares the whole chunk: prefix, text and trailing zero.
    EXPECT_EQ (asString (written), binaryXml (xml));

    // Without prepareToPlay slot B is never seeded, so its block is empty and is written as the
    // size 0 and the dot alone.
    QelQuorlitharAudioProcessor empty;
    juce::MemoryBlock emptyState;
    empty.getStateInformation (emptyState);
    EXPECT_NE (asString (emptyState).find ("<STATE_B>0.</STATE_B>"), std::string::npos) << "an empty slot is written '0.'";
}

TEST (StoredBytes, UserPresetIsWrittenAsLaidOut)
{
    QelQuorlitharAudioProcessor p;
    setPlain (p, "tubeMix", 25.0f);
    setPlain (p, "bypassOn", 1.0f);
    const auto file = p.presetManager->getUserPresetFile ("Laid Out");
    ASSERT_TRUE (p.presetManager->saveStateToFile (file));

    const auto values = with (with (defaultValues(), "tubeMix", "25.0"), "bypassOn", "1.0");
    // A user preset differs from a slot blob: CRLF line ends, a blank line after the declaration,
    // a two-space indent, and bypassOn included.
    const auto expected = std::string (declaration) + "\r\n\r\n<QuorlitharParamsV2>\r\n"
                          + paramElements (values, true, "  ", "\r\n") + "</QuorlitharParamsV2>\r\n";
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (asString (bytes), expected);
}

TEST (StoredBytes, LoadedPresetKeepsItsValueTextsThroughSavesSlotsAndState)
{
    QelQuorlitharAudioProcessor p;
    Values written;
    // Every default text gets one more trailing zero, "0.0" becoming "0.00" and "20000.0" becoming
    // "20000.00", so none matches what the framework would print for the same number.
    for (const auto& [id, value] : defaultValues())
        written.emplace_back (id, value == "0.0" ? "0.00" : value + "0");
    written = with (with (written, "inputGain", "1.50"), "tubeMix", "12.340");

    const auto source = p.presetManager->getUserPresetFile ("Texts");
    // The file uses "\n" line ends, where a saved preset uses CRLF.
    ASSERT_TRUE (source.replaceWithText (std::string (declaration) + "\n\n<QuorlitharParamsV2>\n"
                                         + paramElements (written, true, "  ", "\n") + "</QuorlitharParamsV2>\n"));
    p.presetManager->loadPresetFile (source);
    // The text "12.340" still loads as the number 12.34.
    EXPECT_EQ (p.getParameterTree().getRawParameterValue ("tubeMix")->load(), 12.34f);

    const auto saved = p.presetManager->getUserPresetFile ("Saved Again");
    ASSERT_TRUE (p.presetManager->saveStateToFile (saved));
    const auto savedXml = juce::parseXML (saved);
    ASSERT_NE (savedXml, nullptr);
    // The saved preset repeats each loaded text, trailing zeros included, rather than the
    // framework's own print of the value.
    EXPECT_EQ (valueTexts (*savedXml), expectedTexts (written, true));

    juce::MemoryBlock active;
    ASSERT_TRUE (p.getSlotBlob (0, active));
    // Slot A's blob holds the same texts without bypassOn.
    EXPECT_EQ (valueTexts (active), expectedTexts (written, false));

    // Through the other slot and back, then through the state chunk.
    ASSERT_TRUE (p.storeSlotBlob (1, active));
    // The switches make slot B, then A, then B active before the state is saved; the texts must
    // survive each of them.
    p.switchToSlotB();
    p.switchToSlotA();
    p.switchToSlotB();
    juce::MemoryBlock state;
    p.getStateInformation (state);
    QelQuorlitharAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    // After the state chunk is read into a fresh processor, both slots must still give the loaded
    // texts.
    for (int slot : { 0, 1 })
    {
        juce::MemoryBlock blob;
        ASSERT_TRUE (restored.getSlotBlob (slot, blob));
        EXPECT_EQ (valueTexts (blob), expectedTexts (written, false)) << "slot " << slot;
    }
}
