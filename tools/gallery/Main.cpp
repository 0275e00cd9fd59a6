// Renders the editor's parts to PNG files for a person to look at.
//
//   quor_gallery <output folder> [name...]
//
// Without names every picture is written; with names only those. Needs no
// display: everything is painted into images.

#include "GalleryPictures.h"

#include <iostream>

juce::Image snapshotOf (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

std::vector<GalleryPicture> allPictures()
{
    auto pictures = lookAndFeelPictures();
    for (auto& p : widgetPictures())
        pictures.push_back (std::move (p));
    for (auto& p : dialogPictures())
        pictures.push_back (std::move (p));
    return pictures;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: quor_gallery <output folder> [name...]\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    juce::StringArray wanted;
    for (int i = 2; i < argc; ++i)
        wanted.add (argv[i]);

    int failures = 0;
    for (const auto& picture : allPictures())
    {
        if (! wanted.isEmpty() && ! wanted.contains (picture.name))
            continue;
        const auto file = folder.getChildFile (picture.name + ".png");
        if (writePng (picture.render(), file))
            std::cout << file.getFullPathName() << "\n";
        else
        {
            std::cerr << "could not write " << file.getFullPathName() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
