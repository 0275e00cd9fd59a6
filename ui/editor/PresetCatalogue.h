#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <vector>

class PresetManager;

/** One preset as the editor lists it. path is relative to the presets root,
    "/" separated and without the extension ("Factory/Default"); label is what
    is shown (the name part inside a grouped folder, else the path). */
struct PresetListEntry
{
    juce::String path, label;
    bool isFactory = false;
};

/** Presets grouped by the folder before the first "/" of their path. No folder
    holds an empty list. */
struct GroupedPresets
{
    std::map<juce::String, std::vector<PresetListEntry>> folders;
    std::vector<PresetListEntry> rootPresets;
};

/** The editor's own listing of the preset files on disk: names the files
    the preset store finds below the presets root, groups and orders the
    presets for the browser and for previous / next stepping, and picks the
    preset to fall back on.

    Message thread only; nothing is shared between editors. Without a preset
    manager the catalogue stays empty and every fallback is "Factory/Default". */
class PresetCatalogue final
{
public:
    /** activeSlotPath gives the active slot's stored preset path (any text). */
    PresetCatalogue (const PresetManager* manager, std::function<juce::String()> activeSlotPath);

    void scanPresetFiles();
    /** Scans when no scan has run yet. */
    void scanIfNeeded();
    const std::vector<PresetListEntry>& getEntries() const noexcept { return presetEntries; }
    bool isScanned() const noexcept { return presetsScanned; }

    static juce::File findPresetRootFolder (const PresetManager* manager);
    /** Appends the paths, relative to relativeTo, of the preset files the
        store finds (a linked user folder entered, each file once). */
    static void findPresetFiles (const PresetManager& manager, const juce::File& relativeTo, juce::StringArray& paths);
    /** Folder = text before the first "/", name = text after the last; false when either is empty. */
    static bool splitPresetPath (const juce::String& path, juce::String& folder, juce::String& name);
    static bool isFactoryPresetPath (const juce::String& path);
    /** The name part of a path that splits, else the whole path. */
    static juce::String presetNameOf (const juce::String& path);

    GroupedPresets buildPresetList() const;
    /** The folders of a grouping in the order they are shown and walked:
        "Factory" first, the others in natural order, and every folder named
        "User" in any letter case last. */
    static juce::StringArray orderFolders (const GroupedPresets& grouped);
    static bool isUserFolder (const juce::String& folder);
    juce::StringArray buildPresetStepOrder() const;
    juce::String getDefaultPresetName();
    /** The active slot's preset path trimmed, or "Factory/Default" when empty. */
    juce::String getActivePresetPath() const;
    /** The path that previous (-1) or next (+1) leads to; empty when there is none. */
    juce::String findStepTarget (int direction);
    /** The presets a step in that direction may land on, nearest first, once
        round the list: the entry the step starts from comes last. */
    juce::StringArray findStepTargets (int direction);
    /** True when the path resolves to an existing preset file. */
    bool presetExists (const juce::String& path) const;

private:
    const PresetManager* presetManager;
    std::function<juce::String()> activeSlotPath;
    std::vector<PresetListEntry> presetEntries;
    bool presetsScanned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCatalogue)
};
