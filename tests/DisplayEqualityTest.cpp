/*
 * Tests that the value texts, the display-based equality and the quantising agree, each working
 * from normalised values. formatParameterValue gives the text a value shows.
 * valuesEqualAsDisplayed treats two values as equal when their texts match, and quantiseToDisplay
 * moves a value onto the one its text shows. The fixed cases pin down rounding, negative zero and
 * clamping. The sweep then checks the number forms against text-based reference versions over
 * every step, half step, neighbouring float and a fine grid, all in one pass.
 */
#include "SanitizerBuild.h"
#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace slottest;

TEST (DisplayEquality, TextsOfTrackedValues)
{
    // In these cases halves go to the even neighbour: 98.5 shows "98" and 99.5 shows "100". Tiny
    // negative tilts such as -0.004 show "0.00" with no minus sign.
    const std::vector<std::tuple<const char*, float, const char*>> cases {
        { "lowCutFreq", 200.4f, "200" },   { "lowCutFreq", 200.6f, "201" },   { "globalMix", 98.5f, "98" },
        { "globalMix", 99.5f, "100" },     { "globalMix", 98.49f, "98" },     { "clipMode", 2.0f, "2" },
        { "toneTilt", -0.000001f, "0.00" }, { "toneTilt", -0.004f, "0.00" },  { "toneTilt", -0.006f, "-0.01" },
        { "inputGain", 1.234f, "1.23" },   { "tubeMix", 50.0f, "50.00" },     { "outputHpf", 19999.5f, "20000" },
    };

    for (const auto& [id, value, text] : cases)
        EXPECT_EQ (formatParameterValue (id, value), text) << id << " " << value;
}

TEST (DisplayEquality, EqualityFollowsTheDisplayedText)
{
    Processor p;
    const auto& tree = p.getParameterTree();
    // Converts through the parameter's own range, so the cases below can be written in plain units
    // such as Hz and percent.
    const auto norm = [&] (const char* id, float value) { return tree.getParameter (id)->convertTo0to1 (value); };
    const struct
    {
        const char* id;
        float a, b;
        bool equal;
    } cases[] = {
        { "lowCutFreq", 200.0f, 200.4f, true },
        { "lowCutFreq", 200.0f, 200.6f, false },
        { "globalMix", 98.0f, 98.5f, true },
        { "globalMix", 98.0f, 99.5f, false },
        { "globalMix", 100.0f, 99.5f, true },
        { "inputGain", 1.0f, 1.004f, true },
        { "inputGain", 1.0f, 1.01f, false },
        { "clipMode", 1.0f, 2.0f, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (valuesEqualAsDisplayed (tree, c.id, norm (c.id, c.a), norm (c.id, c.b)), c.equal) << c.id << " " << c.a << " vs " << c.b;

    // A hair below the middle of the tone range is a hair below 0 dB, shown "0.00".
    EXPECT_TRUE (valuesEqualAsDisplayed (tree, "toneTilt", 0.5f, std::nextafter (0.5f, 0.0f)));
    // Ids without a parameter compare within one millionth.
    EXPECT_TRUE (valuesEqualAsDisplayed (tree, "noSuchId", 0.25f, 0.2500005f));
    EXPECT_FALSE (valuesEqualAsDisplayed (tree, "noSuchId", 0.25f, 0.25001f));
}

TEST (DisplayEquality, QuantisingLandsOnTheShownValue)
{
    Processor p;
    const auto& tree = p.getParameterTree();
    auto& lowCut = *tree.getParameter ("lowCutFreq");

    // Round trip: 200.4 Hz goes to normalised form, is quantised, and comes back as exactly the
    // shown 200 Hz.
    EXPECT_FLOAT_EQ (lowCut.convertFrom0to1 (quantiseToDisplay (tree, "lowCutFreq", lowCut.convertTo0to1 (200.4f))), 200.0f);
    EXPECT_FLOAT_EQ (quantiseToDisplay (tree, "lowCutFreq", 0.5f), 0.5f); // 200 Hz is the centre
    // Out-of-range inputs are clamped into 0..1 first; NaN ends at 0, and an id with no parameter
    // passes through unchanged.
    EXPECT_FLOAT_EQ (quantiseToDisplay (tree, "inputGain", 1.5f), 1.0f);
    EXPECT_FLOAT_EQ (quantiseToDisplay (tree, "inputGain", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ (quantiseToDisplay (tree, "inputGain", std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ (quantiseToDisplay (tree, "noSuchId", 0.3f), 0.3f);
}

namespace
{
// The rule written with texts, as the display shows them: the forms the
// processor uses must give exactly these results.
float quantiseThroughText (const juce::AudioProcessorValueTreeState& tree, const juce::String& id, float normalised)
{
    // Reference version: clamp, format the plain value, parse the text back, clamp it to the range
    // and normalise it again.
    const auto& parameter = *tree.getParameter (id);
    const auto x = juce::jlimit (0.0f, 1.0f, normalised);
    const auto text = formatParameterValue (id, parameter.convertFrom0to1 (x));
    // A text without a decimal point is read as an integer; any other text is read as a double.
    const bool integer = ! text.containsChar ('.');
    const auto shown = integer ? (double) text.getIntValue() : text.getDoubleValue();
    const auto& range = parameter.getNormalisableRange();
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 ((float) juce::jlimit ((double) range.start, (double) range.end, shown)));
}

bool equalAsTexts (const juce::AudioProcessorValueTreeState& tree, const juce::String& id, float a, float b)
{
    const auto& parameter = *tree.getParameter (id);
    return formatParameterValue (id, parameter.convertFrom0to1 (a)) == formatParameterValue (id, parameter.convertFrom0to1 (b));
}

/** Every step of the parameter (every integer for the continuous ranges),
    the points halfway between steps and the floats on either side of each. */
std::vector<float> plainValuesToTry (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    // Continuous ranges (interval 0) are stepped by 1, so every integer is tried.
    const double step = range.interval > 0.0f ? (double) range.interval : 1.0;
    std::vector<float> values;
    // For example, a range of 0 to 10 with interval 1 gives 20 half steps, so 21 points and 63
    // values with their neighbours.
    const auto halfSteps = (int) std::lround (((double) range.end - range.start) / (step / 2));
    // Sanitizer builds, many times slower, take every seventh half step.
    for (int k = 0; k <= halfSteps; k += sanitizerBuild ? 7 : 1)
    {
        const auto v = (float) (range.start + k * (step / 2));
        for (float f : { v, std::nextafter (v, -1.0e9f), std::nextafter (v, 1.0e9f) })
            values.push_back (f);
    }
    return values;
}
} // namespace

TEST (DisplayEquality, NumberFormAgreesWithTheTextsOverEveryStep)
{
    Processor p;
    const auto& tree = p.getParameterTree();
    for (const auto* id : ParamIds::trackedOrder)
    {
        const auto& parameter = *tree.getParameter (id);
        // Adds the ends, inputs outside 0..1 and the float just under the middle to the sweep.
        std::vector<float> normalised { 0.0f, 1.0f, -0.5f, 1.5f, std::nextafter (0.5f, 0.0f) };
        for (float plain : plainValuesToTry (parameter))
            for (float x : { parameter.convertTo0to1 (plain), parameter.getNormalisableRange().convertTo0to1 (plain) })
                normalised.push_back (x);
        // A grid of 20001 evenly spaced normalised points.
        for (int i = 0; i <= 20000; ++i)
            normalised.push_back ((float) i / 20000.0f);

        int mismatches = 0;
        // Stops after five failures per id so a broken form does not flood the log.
        for (size_t i = 0; i < normalised.size() && mismatches < 5; ++i)
        {
            const float x = normalised[i];
            // Each value is compared with the one before it, so the equality check runs over
            // neighbouring pairs; the first compares with itself.
            const float y = normalised[i == 0 ? 0 : i - 1];
            if (quantiseToDisplay (tree, id, x) != quantiseThroughText (tree, id, x)
                || valuesEqualAsDisplayed (tree, id, x, y) != equalAsTexts (tree, id, x, y))
            {
                ++mismatches;
                ADD_FAILURE() << id << " at " << x << " (against " << y << ")";
            }
        }
    }
}

TEST (DisplayEquality, BaselinesUseTheRangesOwnConversion)
{
    Processor p;
    const auto& tree = p.getParameterTree();
    for (const auto* id : { "inputGain", "toneTilt", "tubeMix" })
    {
        const auto& range = tree.getParameter (id)->getNormalisableRange();
        // A step of 0.37 lands on plain values that are not round, which most need rounding.
        for (float plain = range.start; plain <= range.end; plain += 0.37f)
        {
            const auto shown = formatParameterValue (id, plain).getFloatValue();
            const auto baseline = quantiseToDisplay (tree, id, range.convertTo0to1 (plain));
            // Both sides are printed to nine decimal places, so the baseline must equal the
            // range's conversion of the shown value, not merely come close.
            ASSERT_EQ (juce::String (baseline, 9), juce::String (range.convertTo0to1 (shown), 9)) << id << " " << plain;
        }
    }
}
