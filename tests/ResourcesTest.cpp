/*
 * Checks the embedded resources from end to end: how names are turned into resource names, how
 * named lookup works, the factory preset XML, and whether the images and fonts decode. Each test
 * reaches a resource in one of two ways: by its resource name through lookUp, which wraps
 * BinaryData::getNamedResource, or directly through the generated array and size symbols.
 * referenceHash models a name hash, which lets the tests build names that collide with each other
 * and check that the 36 resource names all hash apart. The preset tests chain toResourceName,
 * resourceText and juce::parseXML, then check each preset against the processor's parameter tree.
 */
#include "BinaryData.h"
#include "QelQuorlitharAudioProcessor.h"
#include "ResourceName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace
{
// Holds the pointer and size that one lookup produced; on a miss, the tests expect a null pointer
// and a size of 0.
struct Lookup
{
    const char* data;
    int size;
};

/** Looks a name up with the size primed to a value the lookup must overwrite. */
Lookup lookUp (const char* name)
{
    int size = -12345;
    const auto* data = BinaryData::getNamedResource (name, size);
    return {data, size};
}

// Returns the resource as UTF-8 text of exactly its stored size, so no terminator is needed. An
// unknown name gives an empty string rather than reading through a null pointer.
juce::String resourceText (const char* name)
{
    const auto found = lookUp (name);
    return found.data != nullptr ? juce::String::fromUTF8 (found.data, found.size) : juce::String();
}

// Folds in each byte as h * 31 plus the byte read as a signed char, so bytes above 127 subtract.
// For example, "Ab" gives 65 * 31 + 98 = 2113, and the empty name gives 0. The tests use it to
// build names that the lookup cannot tell apart.
std::uint32_t referenceHash (const char* name)
{
    std::uint32_t h = 0;
    for (auto p = name; *p != 0; ++p)
        h = h * 31u + (std::uint32_t) (std::int32_t) (signed char) *p;
    return h;
}

struct FactoryPreset
{
    const char* fileName;
    int bytes;
};

// Lists the factory preset files with their exact byte sizes. The sizes pin the stored text, so
// any edit to a preset file must update its entry here.
const FactoryPreset factoryPresets[]{
    {"Default.qel", 853},
    {"666.qel", 853},
    {"Add Juice To Loops.qel", 855},
    {"Add Life To MIDI Drums.qel", 855},
    {"Bass Bus.qel", 852},
    {"Crunchy.qel", 861},
    {"Drum Bus.qel", 853},
    {"El Puncho.qel", 862},
    {"Make It Crunchy.qel", 856},
    {"Make That Kick Slap.qel", 856},
    {"Mix Bus Light Push.qel", 853},
    {"Mix Bus Magic.qel", 853},
    {"Old Radio.qel", 861},
    {"Overheads Shine.qel", 859},
    {"QUOR Rooms.qel", 855},
    {"Pump It.qel", 858},
    {"Snare Sample To Organic.qel", 857},
    {"Tape Crunch.qel", 857},
    {"Vox Starting Point.qel", 857},
    {"Warm Vox.qel", 860},
    {"What A Kick.qel", 857},
};

// Maps a preset file name to its resource (for example, "Drum Bus.qel" to Drum_Bus_qel) and parses
// it. The result is null when the text is empty because the resource is missing, or when the text
// is not XML.
std::unique_ptr<juce::XmlElement> parsePreset (const char* fileName)
{
    return juce::parseXML (resourceText (toResourceName (fileName).toRawUTF8()));
}
} // namespace

//==============================================================================
TEST (ResourceName, KeepsLettersAndDigitsAndGuardsALeadingDigit)
{
    // Each pair is a file name and its expected resource name. Every character other than a letter
    // or digit becomes an underscore, and a name starting with a digit gains a leading underscore.
    // So "666.qel" becomes _666_qel, "_1.png" keeps its single underscore, and the empty name
    // stays empty.
    const std::pair<const char*, const char*> cases[]{
        {"QUOR Rooms.qel", "QUOR_Rooms_qel"},
        {"666.qel", "_666_qel"},
        {"Drum Bus.qel", "Drum_Bus_qel"},
        {"Default.qel", "Default_qel"},
        {"QUOR_BG.png", "QUOR_BG_png"},
        {"a-b+c (2).ttf", "a_b_c__2__ttf"},
        {"9", "_9"},
        {"_1.png", "_1_png"},
        {"", ""},
    };

    for (const auto& [fileName, expected] : cases)
        EXPECT_EQ (toResourceName (fileName), expected) << fileName;
}

//==============================================================================
TEST (ResourceLookup, DefaultPresetIsTheXmlFileWithItsDeclaration)
{
    const auto found = lookUp ("Default_qel");

    ASSERT_NE (found.data, nullptr);
    EXPECT_EQ (found.size, 853);
    // Comparing pointers shows that the lookup hands back the generated array itself.
    EXPECT_EQ (found.data, BinaryData::Default_qel);
    // The preset must begin with its XML declaration followed by a blank line, exactly as stored.
    EXPECT_EQ (std::string (found.data, 40), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n");
}

TEST (ResourceLookup, MissesGiveNullAndWriteSizeZero)
{
    // Each miss must still write 0 over the primed size. The names cover null, empty, wrong case,
    // one character short, a trailing space and the unconverted file name.
    for (const auto* name : {(const char*) nullptr, "", "default_qel", "DEFAULT_QEL", "Default_qe", "Default_qel ", "Default.qel"})
    {
        const auto found = lookUp (name);
        EXPECT_EQ (found.data, nullptr) << (name != nullptr ? name : "(null)");
        EXPECT_EQ (found.size, 0) << (name != nullptr ? name : "(null)");
    }
}

TEST (ResourceLookup, ComparesOnlyTheNameHash)
{
    // Both hash like "Default_qel": "EF" adds what "De" adds (69 * 31 + 70 == 68 * 31 + 101), and
    // so does "H" and the byte 0351, which counts as 0351 - 256 (72 * 31 - 23).
    for (const auto* twin : {"EFfault_qel", "H\351fault_qel"})
    {
        // Guards the premise: if these names stopped colliding with Default_qel under the model
        // hash, the lookups below would prove nothing.
        ASSERT_EQ (referenceHash (twin), referenceHash ("Default_qel"));

        const auto found = lookUp (twin);
        // A name that appears in no list still returns the Default_qel array because it shares
        // that name's hash.
        EXPECT_EQ (found.data, BinaryData::Default_qel) << twin;
        EXPECT_EQ (found.size, BinaryData::Default_qelSize) << twin;
    }
}

TEST (ResourceLookup, EveryResourceIsFoundUnderTheNameOfItsFile)
{
    // Pins the resource count. Adding or removing a resource means changing this number and both
    // set sizes checked below.
    ASSERT_EQ (BinaryData::namedResourceListSize, 36);
    std::set<std::uint32_t> hashes;
    std::set<const char*> arrays;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto* name = BinaryData::namedResourceList[i];
        // originalFilenames and namedResourceList run in parallel, so index i names the same
        // resource in both.
        EXPECT_EQ (toResourceName (BinaryData::originalFilenames[i]), name);

        const auto found = lookUp (name);
        EXPECT_NE (found.data, nullptr) << name;
        EXPECT_GT (found.size, 0) << name;

        // Distinct hashes mean no two resource names collide when only hashes are compared.
        // Distinct pointers mean no two names share one array.
        hashes.insert (referenceHash (name));
        arrays.insert (found.data);
    }

    EXPECT_EQ (hashes.size(), 36u);
    EXPECT_EQ (arrays.size(), 36u);
    EXPECT_EQ (hashes.count (0u), 0u); // the empty name's hash must find nothing
}

//==============================================================================
TEST (FactoryPresets, EachHasItsExactSize)
{
    for (const auto& preset : factoryPresets)
    {
        // Finds each preset by converting its file name the same way the resource names were
        // built.
        const auto found = lookUp (toResourceName (preset.fileName).toRawUTF8());
        ASSERT_NE (found.data, nullptr) << preset.fileName;
        EXPECT_EQ (found.size, preset.bytes) << preset.fileName;
    }
}

TEST (FactoryPresets, EachListsTwentyParametersSortedById)
{
    for (const auto& preset : factoryPresets)
    {
        const auto text = resourceText (toResourceName (preset.fileName).toRawUTF8());
        // Presets must keep LF line endings and end with a newline after the closing tag; changing
        // either would alter the byte sizes checked in EachHasItsExactSize.
        EXPECT_FALSE (text.containsChar ('\r')) << preset.fileName;
        EXPECT_TRUE (text.endsWith ("</QuorlitharParamsV2>\n")) << preset.fileName;

        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr) << preset.fileName;
        EXPECT_TRUE (xml->hasTagName ("QuorlitharParamsV2"));
        EXPECT_EQ (xml->getNumAttributes(), 0) << preset.fileName;
        // ASSERT ends the whole test at the first preset with the wrong PARAM count.
        ASSERT_EQ (xml->getNumChildElements(), 20) << preset.fileName;

        // Starts empty, which compares below any non-empty id, so a non-empty first id passes.
        // After that, the strict less-than check also rejects duplicate ids.
        juce::String previousId;
        for (auto* param : xml->getChildIterator())
        {
            EXPECT_TRUE (param->hasTagName ("PARAM"));
            // Attribute order is checked too: id first, then value.
            EXPECT_EQ (param->getAttributeName (0), "id");
            EXPECT_EQ (param->getAttributeName (1), "value");
            const auto id = param->getStringAttribute ("id");
            EXPECT_LT (previousId.compare (id), 0) << preset.fileName << ": " << id;
            previousId = id;
        }
    }
}

TEST (FactoryPresets, EveryValueIsInItsParametersRange)
{
    // A real processor supplies the parameter tree, so the presets are checked against the ranges
    // the plugin declares.
    QelQuorlitharAudioProcessor processor;
    auto& tree = processor.getParameterTree();

    for (const auto& preset : factoryPresets)
    {
        const auto xml = parsePreset (preset.fileName);
        ASSERT_NE (xml, nullptr);

        for (auto* param : xml->getChildIterator())
        {
            const auto id = param->getStringAttribute ("id");
            auto* parameter = tree.getParameter (id);
            // An id that the tree does not know fails here instead of being skipped.
            ASSERT_NE (parameter, nullptr) << preset.fileName << ": " << id;

            // The range is in plain units, so the stored value is compared without conversion.
            const auto range = parameter->getNormalisableRange();
            const auto value = (float) param->getDoubleAttribute ("value");
            EXPECT_GE (value, range.start) << preset.fileName << ": " << id;
            EXPECT_LE (value, range.end) << preset.fileName << ": " << id;
        }
    }
}

TEST (FactoryPresets, DefaultHoldsEveryParametersDefault)
{
    QelQuorlitharAudioProcessor processor;
    auto& tree = processor.getParameterTree();
    const auto xml = parsePreset ("Default.qel");
    ASSERT_NE (xml, nullptr);

    for (auto* param : xml->getChildIterator())
    {
        auto* parameter = tree.getParameter (param->getStringAttribute ("id"));
        ASSERT_NE (parameter, nullptr);
        // getDefaultValue is normalised to 0–1. Converting it to plain units puts it in the same
        // units the presets store, compared within a tolerance of 1e-3.
        const auto expected = parameter->convertFrom0to1 (parameter->getDefaultValue());
        EXPECT_NEAR (param->getDoubleAttribute ("value"), expected, 1.0e-3) << parameter->paramID;
    }
}

//==============================================================================
TEST (ImageResources, DecodeToTheirPixelSizes)
{
    // Pairs each image resource with its expected pixel size. The three backgrounds share one
    // size, and the knobs come as 128- and 256-pixel squares.
    struct Case
    {
        const char* data;
        int size, width, height;
    };
    using namespace BinaryData;
    const Case cases[]{
        {QUOR_BG_png, QUOR_BG_pngSize, 1504, 1216},
        {QUOR_BG_QUORTER_png, QUOR_BG_QUORTER_pngSize, 1504, 1216},
        {QUOR_BG_CLEAN_png, QUOR_BG_CLEAN_pngSize, 1504, 1216},
        {QUOR_Knob_Black_png, QUOR_Knob_Black_pngSize, 128, 128},
        {QUOR_Knob_White_png, QUOR_Knob_White_pngSize, 128, 128},
        {QUOR_Knob_Blue_png, QUOR_Knob_Blue_pngSize, 256, 256},
        {QUOR_Knob_Green_png, QUOR_Knob_Green_pngSize, 256, 256},
        {QUOR_Knob_Orange_png, QUOR_Knob_Orange_pngSize, 256, 256},
        {QUOR_Knob_Pink_png, QUOR_Knob_Pink_pngSize, 256, 256},
        {QUOR_Knob_Red_png, QUOR_Knob_Red_pngSize, 256, 256},
        {QUOR_Knob_Yellow_png, QUOR_Knob_Yellow_pngSize, 256, 256},
    };

    for (const auto& c : cases)
    {
        // Decodes straight from the embedded bytes, with the format detected from the data.
        const auto image = juce::ImageFileFormat::loadFrom (c.data, (size_t) c.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        // Every image, backgrounds included, must keep an alpha channel.
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (ImageResources, KnobsAreRoundWithTheirPointerStraightUp)
{
    using namespace BinaryData;
    const std::pair<const char*, int> knobs[]{
        {QUOR_Knob_Black_png, QUOR_Knob_Black_pngSize},
        {QUOR_Knob_White_png, QUOR_Knob_White_pngSize},
        {QUOR_Knob_Blue_png, QUOR_Knob_Blue_pngSize},
        {QUOR_Knob_Green_png, QUOR_Knob_Green_pngSize},
        {QUOR_Knob_Orange_png, QUOR_Knob_Orange_pngSize},
        {QUOR_Knob_Pink_png, QUOR_Knob_Pink_pngSize},
        {QUOR_Knob_Red_png, QUOR_Knob_Red_pngSize},
        {QUOR_Knob_Yellow_png, QUOR_Knob_Yellow_pngSize},
    };

    for (const auto& [data, size] : knobs)
    {
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        // The knob is treated as square, so the width alone sets the centre, corner and mirror
        // positions.
        const auto n = image.getWidth();
        ASSERT_GT (n, 0);

        // Transparent outside the circle, opaque in the middle.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (n - 1, n - 1).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (n / 2, n / 2).getAlpha(), 255);

        // Mirror-symmetric about the vertical axis (an upright pointer and no
        // side light), but not about the horizontal one (the pointer is at the top).
        int worstMirror = 0, flipDifference = 0;
        // Only the left half is walked, so each mirror pair is counted once. worstMirror keeps the
        // largest red or alpha difference across the vertical centre line, and flipDifference sums
        // the red difference against the vertically flipped pixel.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n / 2; ++x)
            {
                const auto a = image.getPixelAt (x, y), b = image.getPixelAt (n - 1 - x, y);
                worstMirror = std::max ({worstMirror, std::abs (a.getRed() - b.getRed()), std::abs (a.getAlpha() - b.getAlpha())});
                flipDifference += std::abs (a.getRed() - image.getPixelAt (x, n - 1 - y).getRed());
            }
        EXPECT_LE (worstMirror, 24);
        // With n = 128, the sum must exceed 5120 over 128 * 64 = 8192 pixel pairs, an average of
        // about 0.6 levels per pair. A knob that looks the same upside down fails.
        EXPECT_GT (flipDifference, n * 40);
    }
}

//==============================================================================
TEST (FontResources, LoadAsTheirTypefaces)
{
    using namespace BinaryData;
    struct Case
    {
        const char* data;
        int size;
        const char* family;
    };
    const Case cases[]{
        {MontserratLight_ttf, MontserratLight_ttfSize, "Montserrat"},
        {MontserratMedium_ttf, MontserratMedium_ttfSize, "Montserrat"},
        {MontserratBold_ttf, MontserratBold_ttfSize, "Montserrat"},
        {JostBlack_ttf, JostBlack_ttfSize, "Jost"},
    };

    for (const auto& c : cases)
    {
        // Loads the font from memory; a null result means the bytes did not form a usable font.
        const auto typeface = juce::Typeface::createSystemTypefaceFor (c.data, (size_t) c.size);
        ASSERT_NE (typeface, nullptr) << c.family;
        // Only the start of the name is compared, so the Light, Medium and Bold files all match
        // Montserrat.
        EXPECT_TRUE (typeface->getName().startsWith (c.family)) << typeface->getName();
    }
}
