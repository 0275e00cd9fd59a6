#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class QelQuorlitharAudioProcessor;

/** The stereo output meter: two columns of 15 round LEDs, index 0 at the
    bottom, left channel on the left. Reads the processor's output levels every
    16 ms without a lock, lets the shown level fall by at most 2 dB per tick and
    repaints only when the set of lit LEDs changes. Message thread only. */
class LEDBar final : public juce::Component,
                     private juce::Timer
{
public:
    static constexpr int numLeds = 15;

    explicit LEDBar (QelQuorlitharAudioProcessor& processorToMeter);
    ~LEDBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void updateLayout();

    /** Bit i: left LED i lit; bit 15 + i: right LED i lit. */
    int32_t computeLitMask() const;

    QelQuorlitharAudioProcessor& processor;
    const std::array<float, numLeds> thresholdsDb { { -65.0f, -50.0f, -45.0f, -40.0f, -35.0f, -30.0f, -26.0f, -22.0f,
                                                      -18.0f, -15.0f, -12.0f, -10.0f, -7.0f, -3.0f, -0.5f } };
    bool layoutValid = false;
    std::array<juce::Rectangle<float>, numLeds> leftLeds {}, rightLeds {};
    int32_t litMask = 0;
    std::array<float, 2> displayLevelDb { { -100.0f, -100.0f } }; // left, right
    float fallDbPerTick = 2.0f;

    void timerCallback() override;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LEDBar)
};
