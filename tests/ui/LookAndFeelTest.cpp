/*
 * Tests for the plugin's look-and-feel classes, using images rendered off screen. QuorLookAndFeel
 * picks a knob image from knobImages by the slider's "knob_type" property, turns it by the slider
 * angle, fits it and centres it, and falls back to the framework knob when no image matches. Other
 * tests check the hit-box highlight alpha, a call-out box that draws nothing, the dialog text
 * field's focus ring and the embedded Montserrat typefaces. The window tests use GuiTest to show
 * components and deliver real clicks and focus.
 */
#include "GuiBench.h"
#include "ImageProbe.h"
#include "lookandfeel/EmbeddedFonts.h"
#include "lookandfeel/QelDialogLookAndFeel.h"
#include "lookandfeel/QelvoxHitboxLNF.h"
#include "lookandfeel/QuorLookAndFeel.h"
#include "lookandfeel/TransparentCalloutLaf_Global.h"
#include "widgets/QelvoxPanelToggleHitboxButton.h"

namespace
{
// A 256 x 256 knob whose only ink is a red 16 x 16 block centred on (128, 16):
// the pointer, straight up.
juce::Image markerKnob()
{
    // fillRect (120, 8, 16, 16) puts the block's centre at (128, 16), so any turn or scale of the
    // knob moves that point in a way the test can predict.
    return ImageProbe::render (256, 256, [] (juce::Graphics& g)
                               {
        g.setColour (juce::Colours::red);
        g.fillRect (120, 8, 16, 16); });
}

struct KnobFixture
{
    KnobFixture (int width, int height, const juce::String& knobType)
    {
        lnf.knobImages["marker"] = markerKnob();
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The rotary arc runs from 0 to half pi, so value 1.0 turns the knob a quarter turn
        // clockwise.
        slider.setRotaryParameters (0.0f, juce::MathConstants<float>::halfPi, true);
        slider.setRange (0.0, 1.0);
        slider.setSize (width, height);
        // An empty type leaves the property unset, which covers a slider that names no knob.
        if (knobType.isNotEmpty())
            slider.getProperties().set ("knob_type", knobType);
        slider.setLookAndFeel (&lnf);
    }

    // Clears the slider's pointer to lnf before the members are destroyed.
    ~KnobFixture() { slider.setLookAndFeel (nullptr); }

    juce::Image drawnAt (double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        return ImageProbe::snapshot (slider);
    }

    QuorLookAndFeel lnf;
    juce::Slider slider;
};

bool isRed (juce::Colour c)
{
    // Loose thresholds accept the softened edges of the resampled block.
    return c.getAlpha() > 150 && c.getRed() > 150 && c.getGreen() < 80;
}
} // namespace

TEST (QuorLookAndFeel, KnobImageIsTurnedFittedAndCentred)
{
    struct Case
    {
        int width, height;
        double value;
        juce::Point<int> marker; // where the pointer lands in the slider
    };
    // The marker at (128, 16) times scale 0.5 gives (64, 8). A quarter turn about (128, 128) moves
    // it to (240, 128), which scales to (120, 64). At 128x64 the scale is 0.25 with x offset 32:
    // (32, 4) + 32 gives (64, 4), and (60, 32) + 32 gives (92, 32).
    const Case cases[] = {
        {128, 128, 0.0, {64, 8}},   // scale 0.5, no offset, pointer up
        {128, 128, 1.0, {120, 64}}, // a quarter turn: pointer to the right
        {128, 64, 0.0, {64, 4}},    // scale 0.25, x offset 32
        {128, 64, 1.0, {92, 32}},
    };
    for (const auto& c : cases)
    {
        KnobFixture knob (c.width, c.height, "marker");
        const auto image = knob.drawnAt (c.value);
        EXPECT_TRUE (isRed (image.getPixelAt (c.marker.x, c.marker.y)))
            << c.width << "x" << c.height << " at " << c.value;
        // The centre stays transparent because the marker is the image's only ink.
        EXPECT_EQ (image.getPixelAt (c.width / 2, c.height / 2).getAlpha(), 0);
    }

    // Fitting 256x256 into 128x64 gives scale 64/256 = 0.25 and x shift (128 - 64) / 2 = 32, with
    // no y shift.
    const auto t = QuorLookAndFeel::knobTransform ({256, 256}, {128, 64}, 0.0f);
    EXPECT_FLOAT_EQ (t.mat00, 0.25f);
    EXPECT_FLOAT_EQ (t.mat02, 32.0f);
    EXPECT_FLOAT_EQ (t.mat12, 0.0f);
}

TEST (QuorLookAndFeel, UnknownOrMissingKnobTypeDrawsTheFrameworkKnob)
{
    juce::LookAndFeel_V4 framework;
    // "Pink" is not the key "pink", so it counts as unknown, just like the empty type.
    for (const auto* type : {"Pink", ""})
    {
        KnobFixture knob (96, 96, type);
        const auto ours = knob.drawnAt (0.3);
        // The same slider at the same value is drawn again with the framework look and feel, so
        // any pixel difference comes from the drawing code alone.
        knob.slider.setLookAndFeel (&framework);
        const auto theirs = ImageProbe::snapshot (knob.slider);
        EXPECT_TRUE (ImageProbe::samePixels (ours, theirs)) << "knob_type '" << type << "'";
    }
}

TEST (QuorLookAndFeel, EveryKnobColourHasItsImage)
{
    QuorLookAndFeel lnf;
    const std::pair<const char*, int> sizes[] = {{"pink", 256}, {"red", 256}, {"orange", 256}, {"green", 256}, {"yellow", 256}, {"blue", 256}, {"black", 128}, {"white", 128}};
    // The map holds exactly these eight keys and no more.
    EXPECT_EQ (lnf.knobImages.size(), std::size (sizes));
    for (const auto& [key, size] : sizes)
    {
        EXPECT_EQ (lnf.getKnobImage (key).getWidth(), size) << key;
        EXPECT_EQ (lnf.getKnobImage (key).getHeight(), size) << key;
    }
}

TEST (QelvoxHitboxLNF, HighlightAlphaFollowsHoverAndPress)
{
    auto lnf = createHitboxLookAndFeel();
    juce::TextButton button;
    button.setSize (40, 20);

    struct Case
    {
        bool highlighted, down;
        juce::uint8 alpha;
    };
    // 204 is 0.8 of 255; hover and press each give the same highlight, and neither gives none.
    for (const auto& c : {Case{false, false, 0}, Case{true, false, 204}, Case{false, true, 204}})
    {
        const auto image = ImageProbe::render (40, 20, [&] (juce::Graphics& g)
                                               { lnf->drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); });
        EXPECT_EQ (image.getPixelAt (20, 10).getAlpha(), c.alpha) << c.highlighted << c.down;
    }

}

TEST (QelvoxHitboxLNF, LogoHitBoxHighlightFollowsItsHoverLevel)
{
    auto lnf = createHitboxLookAndFeel();
    QelvoxPanelToggleHitboxButton hitbox;
    hitbox.setSize (128, 64);
    // The alpha follows 204 times hoverLevel: 0.5 gives 102, and 0.001 gives 0.2, which rounds to
    // 0.
    const std::pair<float, juce::uint8> cases[] = { { 0.001f, 0 }, { 0.5f, 102 }, { 1.0f, 204 } };
    for (const auto& [level, alpha] : cases)
    {
        hitbox.hoverLevel = level;
        const auto image = ImageProbe::render (128, 64, [&] (juce::Graphics& g) {
            lnf->drawButtonBackground (g, hitbox, juce::Colours::red, true, true); // the flags do not count here
        });
        EXPECT_EQ (image.getPixelAt (64, 32).getAlpha(), alpha) << level;
    }
}

TEST (TransparentCalloutLaf_Global, BoxDrawsNothingAndKeepsNoBorder)
{
    TransparentCalloutLaf_Global lnf;
    juce::Component parent, content;
    parent.setSize (400, 400);
    content.setSize (60, 40);
    juce::CallOutBox box (content, {150, 150, 20, 20}, &parent);
    box.setLookAndFeel (&lnf);
    // With no arrow, the only thing that could show ink is the box background.
    box.setArrowSize (0.0f);
    EXPECT_EQ (lnf.getCallOutBoxBorderSize (box), 0);

    const auto image = ImageProbe::render (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g)
                                           { box.paint (g); });
    // No column holds ink, so the box paints nothing over the host.
    EXPECT_FALSE (ImageProbe::inkedColumns (image, 0).has_value());
    box.setLookAndFeel (nullptr);
}

//==============================================================================
class LookAndFeelInWindow : public GuiTest
{
};

TEST_F (LookAndFeelInWindow, DialogTextFieldShowsTheWhiteRingOnlyWithFocus)
{
    QelDialogLookAndFeel lnf;
    juce::Component host;
    host.setSize (220, 80);
    host.setLookAndFeel (&lnf);
    juce::TextEditor field, other;
    field.setBounds (10, 10, 200, 30);
    other.setBounds (10, 45, 200, 30);
    host.addAndMakeVisible (field);
    host.addAndMakeVisible (other);
    showInWindow (host);

    // Row 0 of the field is where the focus ring is drawn.
    auto ringAt = [&]
    { return ImageProbe::snapshot (field).getPixelAt (100, 0); };
    other.grabKeyboardFocus();
    pump (20);
    // While another editor has focus, the field's top edge is not white.
    EXPECT_NE (ringAt(), juce::Colours::white);

    click (field);
    ASSERT_TRUE (field.hasKeyboardFocus (true));
    EXPECT_EQ (ringAt(), juce::Colours::white);
    host.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelInWindow, LabelsTextFieldsAndMenusUseTheEmbeddedTypefaces)
{
    QuorLookAndFeel lnf;
    juce::Component host;
    host.setSize (300, 60);
    host.setLookAndFeel (&lnf);
    juce::Label label ("label", "QUORTER");
    // The font names no typeface, so the look and feel has to supply one.
    label.setFont (juce::FontOptions (24.0f)); // no typeface of its own
    label.setBorderSize ({});
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setBounds (0, 0, 300, 40);
    label.setEditable (true);
    host.addAndMakeVisible (label);

    EXPECT_EQ (lnf.getLabelFont (label).getTypefacePtr(), montserratMediumTypeface());
    EXPECT_EQ (lnf.getPopupMenuFont().getTypefacePtr(), montserratMediumTypeface());
    juce::TextButton button ("B");
    EXPECT_EQ (lnf.getTextButtonFont (button, 30).getTypefacePtr(), montserratMediumTypeface());
    // A bold request for the Montserrat family maps to the embedded bold typeface.
    label.setFont (juce::FontOptions ("Montserrat", 24.0f, juce::Font::bold));
    EXPECT_EQ (lnf.getLabelFont (label).getTypefacePtr(), montserratBoldTypeface());
    // The plain font is restored so the pixel check below measures the medium weight.
    label.setFont (juce::FontOptions (24.0f));

    // The glyphs on screen are Montserrat's.
    const auto inked = ImageProbe::inkedColumns (ImageProbe::snapshot (label));
    ASSERT_TRUE (inked.has_value());
    // The inked width has to match Montserrat's measured text width within 2 px, which would fail
    // if another typeface were drawn.
    EXPECT_NEAR (inked->getLength(), measureTextWidth ("QUORTER", montserratFont (24.0f)), 2);

    // So is the text field the label opens for editing.
    showInWindow (host);
    label.showEditor();
    auto* field = label.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getFont().getTypefacePtr(), montserratMediumTypeface());
    // true discards the edit, so the label text stays the same.
    label.hideEditor (true);
    host.setLookAndFeel (nullptr);
}
