// Knobs, panels and backgrounds.
#include "GalleryPictures.h"

#include "BinaryData.h"
#include "lookandfeel/EmbeddedFonts.h"
#include "lookandfeel/QuorLookAndFeel.h"
#include "widgets/PanelPainter.h"

namespace
{
const juce::Colour cream (0xFFF2F0E9);
const juce::Colour dark (0xFF1C1C1C);
// knobSheet draws one row per entry and loops over exactly eight rows, so this list must keep
// eight names.
const char* const knobTypes[] = {"pink", "red", "orange", "green", "yellow", "blue", "black", "white"};
// The three columns show the minimum, middle and maximum of the slider's 0..1 range.
const double knobValues[] = {0.0, 0.5, 1.0};

juce::Image background (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image editorBackground()
{
    return background (BinaryData::QUOR_BG_png, BinaryData::QUOR_BG_pngSize);
}

/** Every knob colour at 0, 0.5 and 1, at the given size, with the value under it. */
juce::Image knobSheet (int knobSize)
{
    QuorLookAndFeel lnf;
    const int cell = knobSize + 24;
    const int captionHeight = 18;
    // The width is three cells plus a 120-pixel label column, and each of the eight rows is one
    // cell plus a caption. For knobSize 128: cell 152, sheet 576 x 1360.
    juce::Image sheet (juce::Image::ARGB, cell * 3 + 120, (cell + captionHeight) * 8, true);
    juce::Graphics g (sheet);
    g.fillAll (dark);

    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setLookAndFeel (&lnf);
    // The knob sweeps 270 degrees from -135 to 135, and stops at the ends instead of wrapping.
    knob.setRotaryParameters (juce::degreesToRadians (-135.0f), juce::degreesToRadians (135.0f), true);
    knob.setRange (0.0, 1.0);
    knob.setSize (knobSize, knobSize);

    for (int row = 0; row < 8; ++row)
    {
        const auto y = row * (cell + captionHeight) + 12;
        g.setColour (cream);
        g.setFont (montserratFont (14.0f));
        g.drawText (knobTypes[row], 8, y, 100, knobSize, juce::Justification::centredLeft);
        // Only this property changes between rows; the same slider is reused and snapshotted after
        // each setValue.
        knob.getProperties().set ("knob_type", knobTypes[row]);
        for (int col = 0; col < 3; ++col)
        {
            knob.setValue (knobValues[col], juce::dontSendNotification);
            const auto x = 110 + col * cell;
            g.drawImageAt (snapshotOf (knob), x, y);
            g.setColour (cream.withAlpha (0.7f));
            g.setFont (montserratFont (12.0f));
            // Printed with one decimal place, as "0.0", "0.5" and "1.0".
            g.drawText (juce::String (knobValues[col], 1), x, y + knobSize + 2, knobSize, captionHeight,
                        juce::Justification::centred);
        }
    }
    // Clears the slider's pointer to the local look-and-feel before both go out of scope.
    knob.setLookAndFeel (nullptr);
    return sheet;
}

/** The default panel (side panels, dialog cards) and the tinted one (preset
    browser), both with corner radius 12, over the editor's background. */
juce::Image panels()
{
    juce::Image picture (juce::Image::ARGB, 752, 608, true);
    juce::Graphics g (picture);
    g.drawImage (editorBackground(), picture.getBounds().toFloat());
    g.setColour (juce::Colours::black); // the fill a paint routine starts with: the shadows' mask colour

    auto style = defaultPanelStyle();
    // Both styles get their corner radius set to 12 before drawing, so the two panels can be
    // compared at the same rounding.
    style.cornerRadius = 12.0f;
    drawPanel (g, {60.0f, 100.0f, 280.0f, 400.0f}, style);
    auto tinted = tintedPanelStyle (panelGreyColour());
    tinted.cornerRadius = 12.0f;
    drawPanel (g, {410.0f, 100.0f, 280.0f, 400.0f}, tinted);

    g.setColour (cream);
    g.setFont (montserratBoldFont (16.0f));
    g.drawText ("default", 60, 110, 280, 30, juce::Justification::centred);
    g.drawText ("tinted", 410, 110, 280, 30, juce::Justification::centred);
    return picture;
}

juce::Image editorSized (juce::Image image)
{
    juce::Image picture (juce::Image::ARGB, 752, 608, true);
    juce::Graphics g (picture);
    // The source is scaled to 752 x 608 whatever its own size, so high-quality resampling keeps
    // edges and text smooth.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, picture.getBounds().toFloat());
    return picture;
}

/** The four embedded faces, to check that text reads in them. */
juce::Image typefaces()
{
    juce::Image picture (juce::Image::ARGB, 560, 220, true);
    juce::Graphics g (picture);
    g.fillAll (dark);
    g.setColour (cream);
    // Each face is paired with a sample line mixing letters, digits and signs, like the text the
    // editor shows.
    const std::pair<juce::FontOptions, const char*> faces[] = {
        {montserratFont (24.0f), "Montserrat Medium: QUORTER -4.27 dB"},
        {montserratBoldFont (24.0f), "Montserrat Bold: Factory/Warm Vox"},
        {juce::FontOptions().withTypeface (montserratLightTypeface()).withHeight (24.0f), "Montserrat Light: 20000 Hz"},
        {jostFont (24.0f), "Jost Black: 100.00 %"},
    };
    int y = 16;
    // Rows are 50 pixels apart. The fourth starts at 166 and ends at 206, inside the 220-pixel
    // height.
    for (const auto& [font, text] : faces)
    {
        g.setFont (font);
        g.drawText (text, 16, y, 530, 40, juce::Justification::centredLeft);
        y += 50;
    }
    return picture;
}
} // namespace

std::vector<GalleryPicture> lookAndFeelPictures()
{
    return {
        {"knobs-128", []
         { return knobSheet (128); }},
        {"knobs-64", []
         { return knobSheet (64); }},
        {"panels", panels},
        {"background-quor", []
         { return editorSized (editorBackground()); }},
        {"background-quorter",
         []
         { return editorSized (background (BinaryData::QUOR_BG_QUORTER_png, BinaryData::QUOR_BG_QUORTER_pngSize)); }},
        {"background-clean",
         []
         { return editorSized (background (BinaryData::QUOR_BG_CLEAN_png, BinaryData::QUOR_BG_CLEAN_pngSize)); }},
        {"typefaces", typefaces},
    };
}
