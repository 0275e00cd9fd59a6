/*
 * Draws rotary sliders with knob art picked by the slider's "knob_type" property. The constructor
 * loads each colour's PNG into a map keyed by colour name. drawRotarySlider looks up the image,
 * rotates it about its centre to the slider's angle, scales it to fit and centres it. A missing,
 * unknown or undecodable knob type falls back to the stock V4 drawing.
 */
#include "QuorLookAndFeel.h"

#include "BinaryData.h"

namespace
{
struct KnobResource
{
    const char* key;
    const char* data;
    int size;
};

// The sizes are the generated resource constants: the art carried is our own.
const KnobResource knobResources[] = {
    {"pink", BinaryData::QUOR_Knob_Pink_png, BinaryData::QUOR_Knob_Pink_pngSize},
    {"red", BinaryData::QUOR_Knob_Red_png, BinaryData::QUOR_Knob_Red_pngSize},
    {"orange", BinaryData::QUOR_Knob_Orange_png, BinaryData::QUOR_Knob_Orange_pngSize},
    {"green", BinaryData::QUOR_Knob_Green_png, BinaryData::QUOR_Knob_Green_pngSize},
    {"yellow", BinaryData::QUOR_Knob_Yellow_png, BinaryData::QUOR_Knob_Yellow_pngSize},
    {"blue", BinaryData::QUOR_Knob_Blue_png, BinaryData::QUOR_Knob_Blue_pngSize},
    {"black", BinaryData::QUOR_Knob_Black_png, BinaryData::QUOR_Knob_Black_pngSize},
    {"white", BinaryData::QUOR_Knob_White_png, BinaryData::QUOR_Knob_White_pngSize},
};

bool isDrawable (const juce::Image& image)
{
    // Guards against entries whose data did not decode and against lookups that found nothing.
    return image.isValid() && image.getWidth() >= 1 && image.getHeight() >= 1;
}
} // namespace

QuorLookAndFeel::QuorLookAndFeel()
{
    for (const auto& knob : knobResources)
        knobImages[knob.key] = juce::ImageCache::getFromMemory (knob.data, knob.size);
}

juce::Image QuorLookAndFeel::getKnobImage (const juce::String& knobType) const
{
    const auto found = knobImages.find (knobType);
    // An unknown key yields an empty, invalid image, which sends drawing to the fallback.
    return found != knobImages.end() ? found->second : juce::Image();
}

juce::AffineTransform QuorLookAndFeel::knobTransform (juce::Rectangle<int> imageSize, juce::Rectangle<int> sliderSize,
                                                      float angle)
{
    const auto iw = static_cast<float> (imageSize.getWidth());
    const auto ih = static_cast<float> (imageSize.getHeight());
    const auto sw = static_cast<float> (sliderSize.getWidth());
    const auto sh = static_cast<float> (sliderSize.getHeight());
    // The smaller ratio fits the whole image inside the slider while keeping its aspect. For
    // example, a 200×200 image in a 100×80 slider gets scale 0.4, is drawn 80×80, and is offset 10
    // px across and 0 px down.
    const auto scale = std::min (sh / ih, sw / iw);

    // Rotation comes first, about the image's centre in image pixels, so the knob spins in place
    // before it is scaled and centred.
    return juce::AffineTransform::rotation (angle, iw * 0.5f, ih * 0.5f)
        .scaled (scale)
        .translated ((sw - scale * iw) * 0.5f, (sh - scale * ih) * 0.5f);
}

void QuorLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                        juce::Slider& slider)
{
    // A slider without the property gets an empty type, matches no key and is drawn the stock way.
    const auto image = getKnobImage (slider.getProperties().getWithDefault ("knob_type", juce::String()).toString());
    if (! isDrawable (image))
    {
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                                rotaryEndAngle, slider);
        return;
    }

    // For example, start -2.4, end 2.4 and a position of 0.5 give an angle of 0.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The knob fills the slider's local bounds, not the x, y, width and height passed in.
    g.drawImageTransformed (image, knobTransform (image.getBounds(), slider.getLocalBounds(), angle), false);
}
