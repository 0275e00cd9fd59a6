#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** One picture of the gallery: a file name (without ".png") and the routine
    that draws it. Runs on the message thread; needs no display. */
struct GalleryPicture
{
    juce::String name;
    std::function<juce::Image()> render;
};

/** The editor's parts as a person should see them, one group per source file. */
std::vector<GalleryPicture> lookAndFeelPictures();
std::vector<GalleryPicture> widgetPictures();
std::vector<GalleryPicture> dialogPictures();

/** Paints a component (and its children) into a new image at the given scale. */
juce::Image snapshotOf (juce::Component& component, float scale = 1.0f);
