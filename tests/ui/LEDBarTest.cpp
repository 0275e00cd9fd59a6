/*
 * Tests for the LEDBar meter, which reads per-channel dB levels from the processor's outputLevelDb
 * atomics. The fixture writes levels and calls timerCallback directly, so each call is one tick
 * with no real timer. After each tick the tests check litMask, displayLevelDb, the
 * leftLeds/rightLeds cell rectangles, repaint counts and painted pixels. litMask holds the left
 * column in the low numLeds bits and the right column above them.
 */
#include "GuiBench.h"
#include "ImageProbe.h"
#include "QelQuorlitharAudioProcessor.h"
#include "widgets/LEDBar.h"

namespace
{
// Counts the repaint requests that reach a component.
struct RepaintCounter final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    // The pre-increment counts the call, and the comparison then reports true for every count
    // these tests reach.
    bool invalidateAll() override { return ++count > 0; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count > 0; }
    void releaseResources() override {}

    int count = 0;
};

struct MeterFixture
{
    explicit MeterFixture (bool mono = false)
    {
        // The mono layout is set before the meter is built, so the meter sees one output channel
        // from its first tick.
        if (mono)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::mono());
            layout.outputBuses.add (juce::AudioChannelSet::mono());
            processor.setBusesLayout (layout);
        }
        meter = std::make_unique<LEDBar> (processor);
        meter->setBounds (0, 0, 48, 272);
    }

    void setLevels (float left, float right)
    {
        processor.outputLevelDb[0].store (left);
        processor.outputLevelDb[1].store (right);
    }

    // Bit led of the low half is left LED led; index 0 is the bottom LED and 14 is the top.
    bool leftLit (int led) const { return (meter->litMask >> led) & 1; }
    // Right-column bits start at numLeds, so right LED 3 is bit numLeds + 3.
    bool rightLit (int led) const { return (meter->litMask >> (LEDBar::numLeds + led)) & 1; }

    QelQuorlitharAudioProcessor processor;
    std::unique_ptr<LEDBar> meter;
};
} // namespace

TEST (LEDBar, LevelsLightTheLedsAndFallTwoDbPerTick)
{
    MeterFixture f;

    // The top LED's threshold is inclusive at -0.5 dB: -0.5 lights it and -0.51 does not.
    f.setLevels (-0.5f, -0.51f);
    f.meter->timerCallback();
    EXPECT_TRUE (f.leftLit (14)) << "exactly -0.5 dB lights the top LED";
    EXPECT_FALSE (f.rightLit (14));
    EXPECT_TRUE (f.rightLit (13));

    // From 0 dB to silence: the displayed level falls 2 dB per tick.
    struct Step
    {
        int tick;
        bool topLit, bottomLit;
        float shownDb;
    };
    // One tick at 0 dB sets the shown level to 0, so the fall is measured from a known start.
    f.setLevels (0.0f, 0.0f);
    f.meter->timerCallback();
    f.setLevels (-100.0f, -100.0f);
    int tick = 0;
    for (const auto& s : { Step { 1, false, true, -2.0f }, Step { 32, false, true, -64.0f },
                           Step { 33, false, false, -66.0f }, Step { 49, false, false, -98.0f },
                           Step { 50, false, false, -100.0f }, Step { 60, false, false, -100.0f } })
    {
        // The tick counter runs across steps, so each step continues the fall from the previous
        // one.
        while (tick < s.tick)
        {
            f.meter->timerCallback();
            ++tick;
        }
        // Ticks 32 and 33 show the bottom LED still lit at -64 dB and dark at -66 dB; ticks 50 and
        // 60 show the fall stopping at -100 dB.
        EXPECT_EQ (f.leftLit (14), s.topLit) << "tick " << s.tick;
        EXPECT_EQ (f.leftLit (0), s.bottomLit) << "tick " << s.tick;
        EXPECT_FLOAT_EQ (f.meter->displayLevelDb[0], s.shownDb) << "tick " << s.tick;
        EXPECT_FLOAT_EQ (f.meter->displayLevelDb[1], s.shownDb) << "tick " << s.tick;
    }

    f.setLevels (-20.0f, -100.0f);
    f.meter->timerCallback();
    // LEDs 0 to 7 are bits 0 to 7, so 0xff; the right channel at -100 dB adds no bits.
    EXPECT_EQ (f.meter->litMask, 0xff) << "a rise shows at once: -20 dB lights LEDs 0 to 7";
}

TEST (LEDBar, MonoShowsChannelZeroInBothColumns)
{
    MeterFixture f (true);
    ASSERT_EQ (f.processor.getTotalNumOutputChannels(), 1);
    f.setLevels (-11.0f, -90.0f); // the second value is stale in mono
    f.meter->timerCallback();
    // -11 dB lights 11 LEDs (0x7ff); both columns show channel 0, and the stale right value of -90
    // is ignored.
    EXPECT_EQ (f.meter->litMask, (0x7ff << LEDBar::numLeds) | 0x7ff);
}

TEST (LEDBar, LedCellsScaleDownButNeverUp)
{
    struct Case
    {
        int width, height;
        float diameter, leftX, top;
    };
    // The layout is 276 px tall at full size, and a 272 px bar leaves 270 px inside its 1 px
    // border, so the 17 px diameter shrinks by 270/276.
    const float small = 17.0f * 270.0f / 276.0f;
    // The two columns span 2 diameters plus a 1.5 px gap, both scaled, and sit centred in the
    // inner width 46, offset by the 1 px border. At height 600 nothing grows: the span is 35.5 and
    // the 276 px stack is centred in 598.
    for (const auto& c : { Case { 48, 272, small, (46.0f - (2.0f * small + 1.5f * 270.0f / 276.0f)) * 0.5f + 1.0f, 1.0f },
                           Case { 48, 600, 17.0f, (46.0f - 35.5f) * 0.5f + 1.0f, (598.0f - 276.0f) * 0.5f + 1.0f } })
    {
        MeterFixture f;
        f.meter->setBounds (0, 0, c.width, c.height);
        const auto& bottom = f.meter->leftLeds[0];
        const auto& top = f.meter->leftLeds[14];
        EXPECT_FLOAT_EQ (top.getWidth(), c.diameter) << c.height;
        EXPECT_FLOAT_EQ (top.getHeight(), c.diameter) << c.height;
        EXPECT_FLOAT_EQ (top.getX(), c.leftX) << c.height;
        EXPECT_FLOAT_EQ (top.getY(), c.top) << c.height;
        // The stack runs from the top of LED 14 to the bottom of LED 0 and covers min(276, height
        // - 2).
        EXPECT_NEAR (bottom.getBottom() - top.getY(), std::min (276.0f, (float) c.height - 2.0f), 1e-3f) << c.height;
        // The column pitch is one diameter plus the gap; the gap scales with the diameter, as
        // 1.5/17 of it.
        EXPECT_FLOAT_EQ (f.meter->rightLeds[14].getX() - top.getX(), c.diameter * (1.0f + 1.5f / 17.0f)) << c.height;
    }
}

TEST (LEDBar, RepaintsOnlyWhenTheLitSetChanges)
{
    MeterFixture f;
    // The component takes ownership of the counter, so the test never deletes it.
    auto* counter = new RepaintCounter;
    f.meter->setCachedComponentImage (counter);
    f.meter->setVisible (true);
    counter->count = 0; // becoming visible repaints once

    struct Step
    {
        float levelDb;
        int repaints;
    };
    // The -30 dB step lights LEDs and repaints once. -29 and -27 change the level but not the lit
    // set, so nothing repaints. -26 crosses the next threshold, and repeating -26 adds nothing.
    for (const auto& s : { Step { -100.0f, 0 }, Step { -30.0f, 1 }, Step { -29.0f, 1 }, Step { -27.0f, 1 },
                           Step { -26.0f, 2 }, Step { -26.0f, 2 } })
    {
        f.setLevels (s.levelDb, s.levelDb);
        f.meter->timerCallback();
        EXPECT_EQ (counter->count, s.repaints) << s.levelDb << " dB";
    }
}

TEST (LEDBar, PaintsLitAndUnlitCircles)
{
    MeterFixture f;
    f.setLevels (-0.5f, -4.0f);
    f.meter->timerCallback();
    const auto image = ImageProbe::snapshot (*f.meter);
    const auto centreOf = [] (const juce::Rectangle<float>& r)
    { return r.getCentre().roundToInt(); };
    struct Case
    {
        juce::Point<int> at;
        juce::uint32 argb;
    };
    // The lit LEDs 14, 12 and 3 each expect their own colour, and the unlit right top LED expects
    // the dark grey. The top-left corner of a cell is transparent because each LED is drawn as a
    // circle inside its square.
    for (const auto& c : { Case { centreOf (f.meter->leftLeds[14]), 0xffc01c2c }, Case { centreOf (f.meter->leftLeds[12]), 0xffd864ac },
                           Case { centreOf (f.meter->leftLeds[3]), 0xffffffff }, Case { centreOf (f.meter->rightLeds[14]), 0xff4c4c4c },
                           Case { centreOf (f.meter->rightLeds[12]), 0xffd864ac }, Case { f.meter->leftLeds[14].getTopLeft().roundToInt(), 0 } })
        EXPECT_EQ (image.getPixelAt (c.at.x, c.at.y).getARGB(), c.argb) << c.at.toString();
}
