#pragma once

#include "LastFiniteValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Cleans a typed preset name into a safe file stem, or returns the empty text
    when nothing usable is left (empty, ".", "..", or a reserved device name). */
juce::String sanitisePresetName (const juce::String& text);

/** The preset store: the folder tree under the roaming application-data folder
    ("Qelvox" / product / "Presets" with "Factory" and "User"), the once-per-process
    factory install, the migrations of presets left in old places, and listing,
    resolving, saving and loading preset files.

    The store reads and writes only inside its tree: a file whose real location
    (links followed) lies inside the real location of the presets root or of
    the user folder, so a user folder that is itself a link to a folder
    elsewhere holds user presets as any other; a link leading elsewhere from
    inside either is refused.

    Every call runs on the caller's thread (the processor's constructor or the
    message thread) and reads the disk afresh; nothing is cached. */
class PresetManager final
{
public:
    PresetManager (juce::AudioProcessorValueTreeState& parameterTree, const juce::String& productFolderName);

    /** Preset paths ("Factory/Default", "User/My Preset") of the regular ".qel"
        files (extension in any letter case) below the presets root, sorted
        without regard to letter case. Only paths that resolvePresetFile turns
        back into the same file are listed, so every entry opens. */
    juce::StringArray listPresets() const;

    /** The preset files listPresets names, each once, in the order they are
        found. Each is given by where it lies below the presets root (through
        the user folder's link when that is one), so its path relative to the
        root is its preset path. A file that the walk of the root counts is not
        counted again through a user folder linked to the root or above it. */
    juce::Array<juce::File> findPresetFiles() const;

    /** The file a preset path names, always inside the presets tree; a file with
        an empty path when the text is refused (a ".." segment, a ":", a link
        leading out of the tree). The extension may differ in letter case on
        disk. The file need not exist. */
    juce::File resolvePresetFile (const juce::String& presetPath) const;

    /** Writes the live parameter state to target through a temporary file; true
        only when the target then exists and is not empty. A parameter whose value
        is not finite is written with the last finite value it held. A target
        outside the presets tree is refused: the store writes nowhere else; so is
        one that exists and is not a regular file (see replaceFileSafely), and
        one whose name is too long for its temporary file. */
    bool saveStateToFile (const juce::File& target) const;

    /** The user-folder file for a typed name; an empty path when the cleaned
        name is empty, or the file would not lie inside the presets tree or
        would be a factory preset's place (see isInFactoryFolder). */
    juce::File getUserPresetFile (const juce::String& typedName) const;

    /** False when a preset of this cleaned name cannot be saved because its
        file name, or that of the temporary file a save writes beside it, would
        be longer than a file system holds (see maxReplaceableFileNameBytes).
        Presets already on disk under longer names still list and load. */
    static bool fitsInAFileName (const juce::String& cleanedName);

    /** True when file lies in the factory folder by its path or by its real
        location (a link in the user folder leading there counts): a place the
        editor never overwrites or deletes. */
    bool isInFactoryFolder (const juce::File& file) const;

    /** Replaces the parameter tree's state with a preset file's and returns true;
        returns false and changes nothing when the file is missing, oversized, does
        not parse or sets no parameter validly. Values are limited to their ranges;
        parameters the file does not set validly keep their values (see
        readPresetState). */
    bool loadPresetFile (const juce::File& file) const;

    void installFactoryPresets();
    void installFactoryPreset (const juce::String& fileName);
    void migrateLegacyDefault();
    void migrateLoosePresets();

    /** True when file's real location lies in the user or the factory folder's:
        a file the start-up moves leave where it is. */
    bool liesInUserOrFactoryFolder (const juce::File& file) const;

    /** The last finite value of every parameter of the tree, which whatever
        saves settings (preset files here, the processor's slots and state)
        writes in place of a value that is not finite. */
    const LastFiniteValues& getLastFiniteValues() const noexcept { return lastFiniteValues; }

    const juce::File& getPresetsRoot() const noexcept { return presetsRoot; }
    const juce::File& getFactoryFolder() const noexcept { return factoryFolder; }
    const juce::File& getUserFolder() const noexcept { return userFolder; }

    /** The factory preset file names in installation order. */
    static const juce::StringArray& factoryPresetFileNames();

private:
    void moveIntoUserFolder (const juce::File& source, const juce::File& target) const;
    bool isInsideTree (const juce::File& file) const;
    juce::String presetPathOf (const juce::File& file) const;

    juce::AudioProcessorValueTreeState& parameterTree;
    LastFiniteValues lastFiniteValues; // the tree's one record, which the processor's slots and state use too
    juce::File presetsRoot;
    juce::File factoryFolder;
    juce::File userFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
