/*
 * Feeds PresetManager::loadPresetFile with broken, oversized, odd and randomly mutated preset
 * files and checks the parameter state afterwards. The fixture first sets every parameter to a
 * distinct random value. Each test writes its input to one file in the user folder and loads it.
 * values() snapshots the normalised values so a test can show that nothing changed, and
 * expectSaneState checks every range and the shape of the state tree. Together the tests pin down
 * which inputs are refused whole, how single values are parsed and clamped, the size bound, and
 * the result flag.
 */
#include "ParameterIds.h"
#include "PresetStoreFixture.h"
#include "PresetTextMutation.h"
#include "text/SafeXml.h"

#include <cmath>
#include <random>

#include <sys/stat.h>

namespace
{
class PresetLoad : public PresetStoreTest
{
protected:
    void SetUp() override
    {
        PresetStoreTest::SetUp();
        makeManager();
        // Every input in these tests is written to this one path, overwriting the previous one.
        file = manager->getUserFolder().getChildFile ("Input.qel");

        // Distinct, non-default values, so any change shows.
        juce::Random random (99);
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (0.2f + 0.6f * random.nextFloat());
    }

    // Normalised values in getParameters order, so comparing two snapshots compares every
    // parameter at once.
    std::vector<float> values() const
    {
        std::vector<float> result;
        for (auto* p : processor.getParameters())
            result.push_back (p->getValue());
        return result;
    }

    void loadBytes (const void* data, size_t size)
    {
        ASSERT_TRUE (file.replaceWithData (data, size));
        // The result is ignored here; tests that care about it call loadPresetFile directly.
        manager->loadPresetFile (file);
    }

    void loadText (const juce::String& text)
    {
        loadBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    void expectSaneState()
    {
        for (auto* p : processor.getParameters())
        {
            // Every parameter must be a RangedAudioParameter. These ASSERTs return only from the
            // helper, so a looping caller checks HasFatalFailure.
            const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            ASSERT_NE (ranged, nullptr);
            const auto normalised = ranged->getValue();
            const auto plain = ranged->convertFrom0to1 (normalised);
            const auto& range = ranged->getNormalisableRange();
            ASSERT_TRUE (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f) << ranged->paramID;
            ASSERT_TRUE (std::isfinite (plain) && plain >= range.start && plain <= range.end) << ranged->paramID;
        }

        // Beyond the values, the state tree must keep its type and exactly one child per
        // parameter. Each child must name a real id, so a load that adds children or leaves
        // unknown ids fails here.
        const auto& state = processor.parameters.state;
        ASSERT_EQ (state.getType().toString(), "QuorlitharParamsV2");
        ASSERT_EQ (state.getNumChildren(), 20);
        for (const auto& child : state)
            ASSERT_NE (processor.parameters.getParameter (child["id"].toString()), nullptr);
    }

    juce::File file;
};

// Values are pasted in unescaped, so a test can place any raw text inside the attribute.
juce::String presetWith (const juce::String& params, const juce::String& root = "QuorlitharParamsV2")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<" + root + ">\n" + params + "</" + root + ">\n";
}

juce::String param (const juce::String& id, const juce::String& value)
{
    return "  <PARAM id=\"" + id + "\" value=\"" + value + "\"/>\n";
}

TEST_F (PresetLoad, InputWithoutAnyValidParameterChangesNothing)
{
    // Each of these texts reads as a non-finite float, which is refused and leaves the parameter
    // unchanged.
    const juce::String badValues[] = { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e999", "-1e999", "1e99999" };
    // Covers empty and non-XML text, truncated documents, and wrong or missing ids and attribute
    // names. It also covers a PARAM that is not a direct child of the root, DTD entities, and a
    // nesting of 200000 open tags.
    juce::StringArray inputs {
        "",
        "hello",
        "<?xml version=\"1.0\"?>",
        "<QuorlitharParamsV2>",
        "<QuorlitharParamsV2/>",
        "<QuorlitharParamsV2><PARAM id=\"tubeMix\" value=\"5\">",
        presetWith (param ("noSuchParameter", "1.0")),
        presetWith ("  <PARAM value=\"5\"/>\n"),
        presetWith ("  <PARAM ID=\"tubeMix\" VALUE=\"5\"/>\n"),
        presetWith ("  <OTHER id=\"tubeMix\" value=\"5\"/>\n"),
        presetWith ("  <GROUP>\n" + param ("tubeMix", "5") + "  </GROUP>\n"),
        "<!DOCTYPE q [<!ENTITY a \"&a;&a;\">]><Q><PARAM id=\"tubeMix\" value=\"&a;\"/></Q>",
        "<!DOCTYPE q [<!ENTITY a \"5\">]><Q><PARAM id=\"tubeMix\" value=\"&a;\"/></Q>",
        "<!doctype q SYSTEM \"/etc/passwd\"><Q><PARAM id=\"tubeMix\" value=\"&x;\"/></Q>",
        juce::String::repeatedString ("<a>", 200000),
        juce::String::repeatedString ("<a x=\"/>\">", 5000) + param ("tubeMix", "5"),
    };

    for (const auto& bad : badValues)
        inputs.add (presetWith (param ("tubeMix", bad)));

    const auto before = values();

    // Every input is compared against the same starting snapshot, so the first input that changes
    // anything is the one reported.
    for (const auto& input : inputs)
    {
        loadText (input);
        EXPECT_EQ (values(), before) << input.substring (0, 120);
    }

    expectSaneState();
}

TEST_F (PresetLoad, BinaryGarbageAndOtherEncodingsChangeNothing)
{
    const auto before = values();
    juce::Random random (7);

    for (int round = 0; round < 20; ++round)
    {
        // Sizes run from 1 to 3999 bytes, since the upper end of the range is excluded.
        juce::MemoryBlock garbage ((size_t) random.nextInt ({ 1, 4000 }));
        random.fillBitsRandomly (garbage.getData(), garbage.getSize());
        loadBytes (garbage.getData(), garbage.getSize());
    }

    const unsigned char utf16Bom[] = { 0xff, 0xfe, '<', 0, 'Q', 0, 0xff, 0xd8, 0, 0 };
    loadBytes (utf16Bom, sizeof (utf16Bom));
    const char zeros[16] = {};
    loadBytes (zeros, sizeof (zeros));

    EXPECT_EQ (values(), before);
    expectSaneState();
}

TEST_F (PresetLoad, FilesThatAreNotReadablePresetsAreIgnoredWithoutBlocking)
{
    const auto before = values();
    const auto fifo = manager->getUserFolder().getChildFile ("Pipe.qel");
    // A named pipe with no writer blocks a reader, so this test only finishes if loadPresetFile
    // returns without opening it.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto folder = manager->getUserFolder().getChildFile ("Folder.qel");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    manager->loadPresetFile (fifo); // would block forever if it were opened
    manager->loadPresetFile (folder);
    manager->loadPresetFile (manager->getUserFolder().getChildFile ("Missing.qel"));
    manager->loadPresetFile (juce::File());
    // A path resolved from a name that leads out of the presets tree.
    manager->loadPresetFile (manager->resolvePresetFile ("../outside"));

    EXPECT_EQ (values(), before);
}

TEST_F (PresetLoad, RefusesFilesAboveTheXmlTextBoundBeforeReading)
{
    const auto preset = presetWith (param (ParamIds::tubeMix, "42.0"));
    // Pads with spaces to exactly totalBytes; the text is ASCII, so its length equals its byte
    // count.
    const auto padding = [&preset] (int totalBytes)
    {
        return preset + juce::String::repeatedString (" ", totalBytes - preset.length());
    };

    const auto before = plainValue (ParamIds::tubeMix);
    // One byte over the bound is refused, while exactly the bound still loads, so the bound is
    // inclusive.
    loadText (padding ((int) maxXmlTextBytes + 1));
    EXPECT_FLOAT_EQ (plainValue (ParamIds::tubeMix), before);

    loadText (padding ((int) maxXmlTextBytes));
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 42.0f, 1.0e-4f);
}

// A file that exists but cannot be applied reports false and leaves the whole
// parameter state as it was; a readable one reports true.
TEST_F (PresetLoad, RefusedFilesReportFalseAndChangeNothing)
{
    const auto preset = presetWith (param (ParamIds::tubeMix, "42.0"));
    juce::MemoryBlock garbage (4000);
    juce::Random (11).fillBitsRandomly (garbage.getData(), garbage.getSize());
    const auto asBytes = [] (const juce::String& text) { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };

    // There is one case per kind of refusal. The last case would parse, but its comment alone is
    // maxXmlTextBytes long, so the file is over the bound.
    const struct
    {
        const char* kind;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "binary garbage", garbage },
        { "XML that does not parse", asBytes ("<QuorlitharParamsV2><PARAM id=\"tubeMix\" value=\"42\">") },
        { "XML with a DTD", asBytes ("<!DOCTYPE q [<!ENTITY a \"42\">]><Q><PARAM id=\"tubeMix\" value=\"&a;\"/></Q>") },
        { "XML without a valid parameter", asBytes (presetWith (param (ParamIds::tubeMix, "nan"))) },
        { "a file over 64 KB", asBytes (preset + "<!--" + juce::String::repeatedString ("x", (int) maxXmlTextBytes) + "-->") },
    };

    const auto before = values();
    // The whole state is also compared as XML, so properties beyond the parameter values must stay
    // untouched too.
    const auto stateBefore = processor.parameters.copyState().toXmlString();

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        EXPECT_FALSE (manager->loadPresetFile (file)) << c.kind;
        EXPECT_EQ (values(), before) << c.kind;
        EXPECT_EQ (processor.parameters.copyState().toXmlString(), stateBefore) << c.kind;
    }

    // The same file slot holding a valid preset reports true, so the false results come from the
    // content, not the path.
    ASSERT_TRUE (file.replaceWithText (preset));
    EXPECT_TRUE (manager->loadPresetFile (file));
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 42.0f, 1.0e-4f);
}

// Values that are not plain numbers read as the framework reads them; a
// missing value gives the default. Only values that are not finite are refused.
TEST_F (PresetLoad, ValuesReadAsTheFrameworkReadsThem)
{
    // Parsing keeps any leading number and drops the rest, so 12abc gives 12 and 1.2.3 gives 1.2.
    // Text without a leading number gives 0. The result is then clamped to the range, so 500 gives
    // 100 and -3 gives 0.
    const struct
    {
        const char* text;
        float plain;
    } cases[] = { { "12abc", 12.0f }, { "1,5", 1.0f }, { " 7", 7.0f },   { "abc", 0.0f }, { "", 0.0f },
                  { "0x10", 0.0f },   { "1e", 1.0f },  { "1.2.3", 1.2f }, { "--1", 0.0f }, { "+5", 5.0f },
                  { "500", 100.0f },  { "-3", 0.0f } };

    for (const auto& c : cases)
    {
        // Reset to 50 before each case, so a result of 0 cannot be left over from the case before.
        setPlain (ParamIds::tubeMix, 50.0f);
        loadText (presetWith (param (ParamIds::tubeMix, c.text)));
        EXPECT_NEAR (plainValue (ParamIds::tubeMix), c.plain, 1.0e-4f) << "\"" << c.text << "\"";
    }

    setPlain (ParamIds::tubeMix, 50.0f);
    loadText (presetWith ("  <PARAM id=\"tubeMix\"/>\n"));
    EXPECT_EQ (plainValue (ParamIds::tubeMix), 0.0f) << "a missing value is the default";
}

TEST_F (PresetLoad, TakesValidParametersLimitsThemAndKeepsTheRest)
{
    const auto before = values();
    const auto inputGainBefore = plainValue (ParamIds::inputGain);

    // The root element name is not checked: AnyRoot is accepted like the usual root.
    loadText ("<?xml version=\"1.0\"?>\n<AnyRoot isStateA=\"1\" presetName=\"Mine\">\n"
              + param (ParamIds::tubeMix, " 42.5 ")
              + param (ParamIds::inputGain, "nan")
              + param (ParamIds::depthGain, "1e308")
              + param (ParamIds::toneTilt, "-1e308")
              + param (ParamIds::cleanMode, "7")
              + param (ParamIds::fetMix, "10")
              + param (ParamIds::fetMix, "20")
              + param ("unknownId", "3")
              + "  <NOTE text=\"kept out\"/>\n</AnyRoot>\n");

    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 42.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (plainValue (ParamIds::inputGain), inputGainBefore);
    // 1e308 is finite, so it is clamped to the range ends of 24 and -12 instead of being refused
    // like nan.
    EXPECT_FLOAT_EQ (plainValue (ParamIds::depthGain), 24.0f);
    EXPECT_FLOAT_EQ (plainValue (ParamIds::toneTilt), -12.0f);
    // A choice index past the end clamps to the highest one, 2.
    EXPECT_FLOAT_EQ (plainValue (ParamIds::cleanMode), 2.0f);
    // With a repeated id, the later PARAM wins: 20, not 10.
    EXPECT_NEAR (plainValue (ParamIds::fetMix), 20.0f, 1.0e-4f);

    const juce::StringArray changed { ParamIds::tubeMix, ParamIds::depthGain, ParamIds::toneTilt,
                                      ParamIds::cleanMode, ParamIds::fetMix };
    const auto after = values();
    for (size_t i = 0; i < after.size(); ++i)
    {
        // Index i follows getParameters order, the same order values() used.
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[(int) i])->paramID;
        if (! changed.contains (id))
        {
            EXPECT_EQ (after[i], before[i]) << id;
        }
    }

    const auto& state = processor.parameters.state;
    // isStateA on the file's root is not copied into the state, while presetName is.
    EXPECT_FALSE (state.hasProperty ("isStateA"));
    EXPECT_EQ (state["presetName"].toString(), "Mine");
    expectSaneState();
}

//==============================================================================
// Seeded mutations of real preset files: whatever the bytes, loading never
// crashes and leaves every parameter finite and inside its range.
TEST_F (PresetLoad, MutatedPresetFilesNeverBreakTheParameterState)
{
    // The seeds are the installed factory presets plus one preset saved from the live state, at
    // least 22 files in all.
    installFactoryFiles();
    ASSERT_TRUE (manager->saveStateToFile (manager->getUserPresetFile ("Saved")));

    std::vector<std::string> seeds;
    for (const auto& path : manager->listPresets())
        seeds.push_back (manager->resolvePresetFile (path).loadFileAsString().toStdString());
    ASSERT_GE (seeds.size(), 22u);

    std::mt19937 rng (20240611u);

    for (int round = 0; round < 3000; ++round)
    {
        // Each round starts from an unmutated seed and applies one to four mutations to it.
        auto text = seeds[rng() % seeds.size()];
        for (int mutations = 1 + (int) (rng() % 4); mutations > 0; --mutations)
            text = mutatePresetText (std::move (text), rng);

        loadBytes (text.data(), text.size());
        expectSaneState();

        // The ASSERTs in expectSaneState return only from that helper, so this check stops the
        // loop and prints the input that broke the state.
        if (HasFatalFailure())
        {
            ADD_FAILURE() << "round " << round << ", input:\n" << text;
            return;
        }
    }

    // The store still round-trips afterwards.
    const auto saved = values();
    const auto check = manager->getUserPresetFile ("After Fuzz");
    ASSERT_TRUE (manager->saveStateToFile (check));
    manager->loadPresetFile (check);
    EXPECT_EQ (values(), saved);
}
} // namespace
