// Draws the editor's background and knob images and writes them as PNG files.
//
//   artgen <resources folder>
//
// Reads the fonts from <resources>/fonts and writes the images into
// <resources>/images. The images are kept in the repository; run this tool only
// to change them. Everything is drawn from code, deterministically.

#include "ArtFonts.h"
#include "BackgroundArt.h"
#include "KnobArt.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

struct KnobImage
{
    const char* fileName;
    int size;
    KnobStyle style;
};

const juce::Colour cream (0xfff2f0e9);
const juce::Colour dark (0xff1c1c1c);
const juce::Colour capDark (0xff232323);

// The coloured knobs serve the six mix controls, black and white the small ones.
const KnobImage knobImages[]{
    {"QUOR_Knob_Blue.png", 256, {juce::Colour (0xff4a8fe0), capDark, cream, 0.78f}},
    {"QUOR_Knob_Green.png", 256, {juce::Colour (0xff55c27c), capDark, cream, 0.78f}},
    {"QUOR_Knob_Orange.png", 256, {juce::Colour (0xffef8a3c), capDark, cream, 0.78f}},
    {"QUOR_Knob_Pink.png", 256, {juce::Colour (0xffd368ac), capDark, cream, 0.78f}},
    {"QUOR_Knob_Red.png", 256, {juce::Colour (0xffe04a4f), capDark, cream, 0.78f}},
    {"QUOR_Knob_Yellow.png", 256, {juce::Colour (0xfff0c84a), capDark, cream, 0.78f}},
    {"QUOR_Knob_Black.png", 128, {juce::Colour (0xff3a3a3a), dark, cream, 0.84f}},
    {"QUOR_Knob_White.png", 128, {juce::Colour (0xffd9d6cc), cream, dark, 0.84f}},
};

// Background file names in cleanMode order, matching BackgroundTheme::all().
const char* const backgroundFiles[]{"QUOR_BG.png", "QUOR_BG_QUORTER.png", "QUOR_BG_CLEAN.png"};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: artgen <resources folder>\n";
        return 2;
    }

    const juce::File resources (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto fonts = ArtFonts::loadFrom (resources.getChildFile ("fonts"));

    if (!fonts.isComplete())
    {
        std::cerr << "artgen: cannot load the fonts from " << resources.getChildFile ("fonts").getFullPathName() << "\n";
        return 1;
    }

    const auto images = resources.getChildFile ("images");
    images.createDirectory();

    bool ok = true;

    for (size_t i = 0; i < BackgroundTheme::all().size(); ++i)
        ok = writePng (drawBackground (BackgroundTheme::all()[i], fonts), images.getChildFile (backgroundFiles[i])) && ok;

    for (const auto& knob : knobImages)
        ok = writePng (drawKnob (knob.size, knob.style), images.getChildFile (knob.fileName)) && ok;

    if (!ok)
        std::cerr << "artgen: cannot write every image into " << images.getFullPathName() << "\n";

    return ok ? 0 : 1;
}
