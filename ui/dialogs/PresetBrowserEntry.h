#pragma once

#include <juce_core/juce_core.h>

/** One row of the preset browser. */
struct PresetBrowserEntry
{
    enum Kind
    {
        header = 0,
        preset = 1,
        separator = 2,
        saveAction = 3,
        deleteAction = 4
    };

    int kind = header;
    juce::String name;  // header: its folder key; preset: its path
    juce::String label; // the text drawn
    bool isCurrent = false;
    bool isFactory = false;

    /** The key a row folds under. */
    const juce::String& folderKey() const noexcept { return name.isNotEmpty() ? name : label; }
};
