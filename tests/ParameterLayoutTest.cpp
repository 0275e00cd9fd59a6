/*
 * Checks the processor's parameter set and its fixed answers to the host. Each test builds its own
 * QelQuorlitharAudioProcessor, so no state passes between tests. The tests cover the defaults read
 * back as plain values, the four-group layout, the centred frequency mapping and its clamping, the
 * accepted bus layouts and the editor size.
 */
#include "ParameterLayout.h"
#include "QelQuorlitharAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Reads the current plain (denormalised) value from the tree's atomic raw value. An unknown id
// gives a null pointer here, so every id must match the layout exactly.
float plainValue (QelQuorlitharAudioProcessor& p, const char* id)
{
    return p.getParameterTree().getRawParameterValue (id)->load();
}
} // namespace

TEST (ParameterLayout, FreshInstanceHoldsEveryDefault)
{
    QelQuorlitharAudioProcessor p;
    const std::vector<std::pair<const char*, float>> defaults {
        { "bypassOn", 0.0f },   { "inputGain", 0.0f },    { "outputGain", 0.0f }, { "depthGain", 0.0f },
        { "toneTilt", 0.0f },   { "lowCutFreq", 10.0f },  { "highCutFreq", 20000.0f }, { "outputHpf", 10.0f },
        { "outputLpf", 20000.0f }, { "fetMix", 0.0f },   { "tubeMix", 0.0f },    { "tapeMix", 0.0f },
        { "ureiMix", 0.0f },    { "sslMix", 0.0f },       { "neveMix", 0.0f },    { "autoGainOn", 0.0f },
        { "clarityOn", 1.0f },  { "cleanMode", 0.0f },    { "clipMode", 1.0f },   { "globalMix", 100.0f }
    };
    // The table below lists exactly 20 ids, so a count mismatch stops the test before the loop
    // looks up an id that may not exist.
    ASSERT_EQ (p.getParameters().size(), 20);
    for (const auto& [id, value] : defaults)
        EXPECT_FLOAT_EQ (plainValue (p, id), value) << id;
    EXPECT_EQ (p.getParameterTree().state.getType().toString(), "QuorlitharParamsV2");
}

TEST (ParameterLayout, GroupsInOrderWithTheirMembers)
{
    QelQuorlitharAudioProcessor p;
    // Non-recursive: only the top-level groups come back, in the order they were added.
    const auto groups = p.getParameterTree().processor.getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 4);
    // The member counts 3 + 6 + 6 + 5 add up to the 20 parameters checked in the test above.
    const std::vector<std::pair<juce::String, int>> expected { { "general", 3 }, { "eq", 6 }, { "saturations", 6 }, { "advanced", 5 } };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (groups[(int) i]->getID(), expected[i].first);
        // getParameters (false) counts direct members only, so a parameter nested one group deeper
        // would not be counted.
        EXPECT_EQ (groups[(int) i]->getParameters (false).size(), expected[i].second);
    }
}

TEST (ParameterLayout, CentredFrequencyMapping)
{
    struct Case
    {
        float centre, normalised, hz;
    };
    // Normalised 0 maps to 10 Hz, 0.5 to the centre and 1 to 20 kHz. With a centre of 200, 0.25
    // gives 105 Hz, halfway between 10 and 200.
    for (const auto& c : { Case { 200.0f, 0.25f, 105.0f }, Case { 200.0f, 0.5f, 200.0f }, Case { 2000.0f, 0.5f, 2000.0f },
                           Case { 200.0f, 1.0f, 20000.0f }, Case { 2000.0f, 1.0f, 20000.0f }, Case { 200.0f, 0.0f, 10.0f } })
    {
        // The tolerance scales with the frequency: 20000 Hz allows 0.2 Hz and 10 Hz allows 0.0001
        // Hz.
        EXPECT_NEAR (centredRangeFrom0To1 (c.centre, c.normalised), c.hz, c.hz * 1e-5f);
        EXPECT_NEAR (centredRangeTo0To1 (c.centre, c.hz), c.normalised, 1e-5f);
    }

    QelQuorlitharAudioProcessor p;
    // As the two expected values show, the low-cut parameter uses the 200 Hz centre and the
    // high-cut parameter the 2000 Hz centre.
    auto* lowCut = p.getParameterTree().getParameter ("lowCutFreq");
    EXPECT_NEAR (lowCut->convertFrom0to1 (0.25f), 105.0f, 1e-3f);
    auto* highCut = p.getParameterTree().getParameter ("highCutFreq");
    EXPECT_NEAR (highCut->convertFrom0to1 (0.5f), 2000.0f, 1e-2f);
}

TEST (ParameterLayout, FrequenciesOutsideTheRangeAreClamped)
{
    // Out-of-range input lands on the nearer end of 10 Hz to 20 kHz. This holds for frequencies
    // and for normalised values outside 0 to 1.
    EXPECT_FLOAT_EQ (centredRangeSnap (3.0f), 10.0f);
    EXPECT_FLOAT_EQ (centredRangeSnap (30000.0f), 20000.0f);
    EXPECT_FLOAT_EQ (centredRangeTo0To1 (200.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ (centredRangeTo0To1 (200.0f, 1.0e6f), 1.0f);
    EXPECT_FLOAT_EQ (centredRangeFrom0To1 (200.0f, -0.5f), 10.0f);
    EXPECT_FLOAT_EQ (centredRangeFrom0To1 (200.0f, 1.5f), 20000.0f);

    QelQuorlitharAudioProcessor p;
    auto* lowCut = p.getParameterTree().getParameter ("lowCutFreq");
    // Typed text goes through the same clamping: 5 Hz becomes 10 Hz and 25 kHz becomes 20 kHz.
    EXPECT_FLOAT_EQ (lowCut->convertFrom0to1 (lowCut->getValueForText ("5")), 10.0f);
    EXPECT_FLOAT_EQ (lowCut->convertFrom0to1 (lowCut->getValueForText ("25000")), 20000.0f);
}

TEST (ParameterLayout, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    QelQuorlitharAudioProcessor p;
    // Only matching mono or stereo pairs pass; mismatched widths, surround and disabled buses are
    // all refused.
    for (const auto& c : { Case { Set::mono(), Set::mono(), true }, Case { Set::stereo(), Set::stereo(), true },
                           Case { Set::stereo(), Set::mono(), false }, Case { Set::mono(), Set::stereo(), false },
                           Case { Set::create5point1(), Set::create5point1(), false },
                           Case { Set::disabled(), Set::stereo(), false }, Case { Set::disabled(), Set::disabled(), false } })
    {
        // Each case has one input and one output bus.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted) << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ParameterLayout, FixedAnswersToTheHost)
{
    QelQuorlitharAudioProcessor p;
    EXPECT_EQ (p.getName(), "Quorlithar");
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    EXPECT_FALSE (p.acceptsMidi() || p.producesMidi() || p.isMidiEffect() || p.supportsMPE());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    EXPECT_EQ (editor->getWidth(), 752);
    EXPECT_EQ (editor->getHeight(), 608);
    // Tells the processor its editor is going away while the editor still exists; the unique_ptr
    // deletes it afterwards.
    p.editorBeingDeleted (editor.get());
}
