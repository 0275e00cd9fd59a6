#pragma once

#include "EmbeddedFontLookAndFeel.h"

#include <map>

/** The editor's own look-and-feel: draws each rotary knob as the embedded
    image named by the slider's "knob_type" property (turned about its centre,
    fitted and centred in the slider), and draws text in the embedded
    typefaces. Message thread only. */
class QuorLookAndFeel final : public EmbeddedFontLookAndFeel
{
public:
    QuorLookAndFeel();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The image drawn for a knob colour name; invalid when the name is unknown. */
    juce::Image getKnobImage (const juce::String& knobType) const;

    /** Where a knob image of the given size is drawn in a slider of the given size. */
    static juce::AffineTransform knobTransform (juce::Rectangle<int> imageSize, juce::Rectangle<int> sliderSize,
                                                float angle);

    std::map<juce::String, juce::Image> knobImages;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorLookAndFeel)
};
