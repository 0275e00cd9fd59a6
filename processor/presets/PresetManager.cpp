#include "presets/PresetManager.h"

#include "BinaryData.h"
#include "ResourceName.h"
#include "presets/PathContainment.h"
#include "presets/PresetFileReader.h"
#include "presets/RegularFile.h"
#include "presets/ReplaceFileSafely.h"
#include "presets/RoamingFolder.h"
#include "text/Utf8Validation.h"

#include <filesystem>
#include <set>

namespace
{
const juce::String presetExtension (".qel");
const juce::String defaultPresetFileName ("Default.qel");
const juce::String legacyDefaultStem ("User Default (Legacy)");
const juce::Identifier isStateAProperty ("isStateA");

// Written once per process, by the first instance constructed.
std::atomic<bool> factoryPresetsInstalled{false};

// Bounds the search for a free numbered name on a file system that answers
// every query with "exists".
constexpr int maxNumberedName = 9999;

juce::File startFolder()
{
    const auto roaming = findRoamingAppDataFolder();

    // Without a roaming folder the presets live in the temporary folder rather
    // than below the file-system root.
    if (roaming.getFullPathName().isEmpty())
        return juce::File::getSpecialLocation (juce::File::tempDirectory);

    return roaming;
}

juce::File ensureFolder (const juce::File& folder)
{
    if (!folder.isDirectory())
        folder.createDirectory();

    return folder;
}

// A file found on disk whose name ends in ".qel" in any letter case. Names that
// are not well-formed UTF-8 (possible on Linux) are skipped before any other
// text operation touches them.
bool isUsablePresetFile (const juce::File& file)
{
    return isWellFormedUtf8 (file.getFullPathName()) && file.getFileName().endsWithIgnoreCase (presetExtension);
}

// folder / name, with name always taken as a plain relative name: the
// framework's getChildFile would read a leading "~" as a home folder.
juce::File childOf (const juce::File& folder, const juce::String& name)
{
    return folder.getChildFile ("./" + name);
}

// folder / fileName, else folder / (stem + " 2.qel"), " 3", ... until the name
// is free; an existing folder or link of that name counts as taken so that a
// move never removes it. An empty path when no free name is found.
juce::File freeNumberedFile (const juce::File& folder, const juce::String& fileName, const juce::String& stem)
{
    auto candidate = childOf (folder, fileName);

    for (int number = 2; candidate.exists() || candidate.isSymbolicLink(); ++number)
    {
        if (number > maxNumberedName)
            return {};

        candidate = childOf (folder, stem + " " + juce::String (number) + presetExtension);
    }

    return candidate;
}

// A rename never copies, so it cannot block on a FIFO; across file systems the
// copy reads only a regular file, without blocking (see readRegularFile).
void moveOrCopyAndDelete (const juce::File& source, const juce::File& target)
{
    if (target.getFullPathName().isEmpty() || !isRegularFile (source))
        return;

    std::error_code error;
    std::filesystem::rename (std::filesystem::u8path (source.getFullPathName().toStdString()),
                             std::filesystem::u8path (target.getFullPathName().toStdString()), error);

    if (error && copyRegularFile (source, target, maxPresetFileBytes))
        source.deleteFile();
}

// A segment of dots and spaces with two or more dots climbs out of its folder
// ("..", and on Windows, which drops trailing dots and spaces, also "... " or
// ". ."); a name such as "Intro..Verse" does not.
bool hasClimbingSegment (const juce::String& path)
{
    for (const auto& segment : juce::StringArray::fromTokens (path, "/", ""))
        if (segment.containsOnly (". ") && segment.length() - segment.removeCharacters (".").length() >= 2)
            return true;

    return false;
}

// A typed path relative to the presets root: trimmed, "/" separated, without the
// extension and without leading or doubled separators; empty when it is refused
// because it could climb out of the root, name a drive or stream, or is not
// well-formed text.
juce::String normalisePresetPath (const juce::String& text)
{
    if (!isWellFormedUtf8 (text))
        return {};

    auto path = text.trim().replaceCharacter ('\\', '/');

    if (path.endsWithIgnoreCase (presetExtension))
        path = path.dropLastCharacters (presetExtension.length()).trim();

    while (path.startsWithChar ('/'))
        path = path.substring (1);

    while (path.contains ("//"))
        path = path.replace ("//", "/");

    if (path.containsChar (':') || hasClimbingSegment (path))
        return {};

    return path;
}

// The file a preset path names below folder: the path + ".qel", or, when that
// is missing, the file whose name differs from it only in the letter case of
// the extension (on case-sensitive file systems), so that "User/X.QEL", which
// is listed as "User/X", opens. Of several such files the first by name wins.
juce::File presetChild (const juce::File& folder, const juce::String& relativePath)
{
    const auto exact = childOf (folder, relativePath + presetExtension);
    const auto parent = exact.getParentDirectory();

    if (exact.exists() || !parent.isDirectory())
        return exact;

    const auto stem = relativePath.fromLastOccurrenceOf ("/", false, false);
    juce::StringArray matches;

    for (const auto& file : parent.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
    {
        const auto name = file.getFileName();

        if (name.length() == stem.length() + presetExtension.length() && name.startsWith (stem) && name.endsWithIgnoreCase (presetExtension))
            matches.add (name);
    }

    matches.sort (false);
    return matches.isEmpty() ? exact : childOf (parent, matches[0]);
}
} // namespace

//==============================================================================
PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::String& productFolderName)
    : parameterTree (tree)
    , lastFiniteValues (tree)
    , presetsRoot (ensureFolder (startFolder().getChildFile ("Qelvox").getChildFile (productFolderName).getChildFile ("Presets")))
    , factoryFolder (ensureFolder (presetsRoot.getChildFile ("Factory")))
    , userFolder (ensureFolder (presetsRoot.getChildFile ("User")))
{
    installFactoryPresets();

    const auto factoryDefault = factoryFolder.getChildFile (defaultPresetFileName);

    if (!factoryDefault.existsAsFile())
        saveStateToFile (factoryDefault);

    migrateLegacyDefault();
    migrateLoosePresets();
}

const juce::StringArray& PresetManager::factoryPresetFileNames()
{
    static const juce::StringArray names{
        "Default.qel", "666.qel", "Add Juice To Loops.qel", "Add Life To MIDI Drums.qel", "Bass Bus.qel",
        "Crunchy.qel", "Drum Bus.qel", "El Puncho.qel", "Make It Crunchy.qel", "Make That Kick Slap.qel",
        "Mix Bus Light Push.qel", "Mix Bus Magic.qel", "Old Radio.qel", "Overheads Shine.qel", "QUOR Rooms.qel",
        "Pump It.qel", "Snare Sample To Organic.qel", "Tape Crunch.qel", "Vox Starting Point.qel",
        "Warm Vox.qel", "What A Kick.qel"};
    return names;
}

//==============================================================================
void PresetManager::installFactoryPresets()
{
    bool expected = false;

    if (!factoryPresetsInstalled.compare_exchange_strong (expected, true))
        return;

    for (const auto& fileName : factoryPresetFileNames())
        installFactoryPreset (fileName);
}

void PresetManager::installFactoryPreset (const juce::String& fileName)
{
    const auto target = factoryFolder.getChildFile (fileName);
    int size = 0;
    const auto* data = BinaryData::getNamedResource (toResourceName (fileName).toRawUTF8(), size);

    if (data != nullptr && size > 0 && isInsideFolder (target, presetsRoot))
        replaceFileSafely (target, [data, size] (juce::OutputStream& out)
                           { out.write (data, (size_t) size); });
    else if (fileName.equalsIgnoreCase (defaultPresetFileName))
        saveStateToFile (target);
}

bool PresetManager::isInsideTree (const juce::File& file) const
{
    return isInsideFolder (file, presetsRoot) || isInsideFolder (file, userFolder);
}

bool PresetManager::isInFactoryFolder (const juce::File& file) const
{
    return file.isAChildOf (factoryFolder) || isInsideFolder (file, factoryFolder);
}

bool PresetManager::fitsInAFileName (const juce::String& cleanedName)
{
    return (int) (cleanedName + presetExtension).getNumBytesAsUTF8() <= maxReplaceableFileNameBytes;
}

// With the user folder a link into the factory folder, the target would be a
// factory preset's place, which the editor never deletes: the file stays
// where it is, loose in the root, where it still lists and loads.
void PresetManager::moveIntoUserFolder (const juce::File& source, const juce::File& target) const
{
    if (isInsideTree (target) && ! isInFactoryFolder (target))
        moveOrCopyAndDelete (source, target);
}

void PresetManager::migrateLegacyDefault()
{
    const auto rootDefault = presetsRoot.getChildFile (defaultPresetFileName);

    if (rootDefault.existsAsFile() && !liesInUserOrFactoryFolder (rootDefault) && factoryFolder.getChildFile (defaultPresetFileName).existsAsFile())
        moveIntoUserFolder (rootDefault, freeNumberedFile (userFolder, legacyDefaultStem + presetExtension, legacyDefaultStem));
}

// Every file in the root does when the user folder is a link to the root or
// to a folder above it: moving such a file would only rename it, again at
// every start.
bool PresetManager::liesInUserOrFactoryFolder (const juce::File& file) const
{
    return isInsideFolder (file, userFolder) || isInFactoryFolder (file);
}

void PresetManager::migrateLoosePresets()
{
    // Only files directly in the root: the factory and user folders are never searched.
    for (const auto& file : presetsRoot.findChildFiles (juce::File::findFiles, false))
    {
        // A link that leads out of the tree is left alone: copying it would
        // bring a foreign file into the user folder. So is a file that really
        // lies in the user or factory folder already.
        if (!isUsablePresetFile (file) || !file.existsAsFile() || !isInsideTree (file) || liesInUserOrFactoryFolder (file))
            continue;

        moveIntoUserFolder (file, freeNumberedFile (userFolder, file.getFileName(), file.getFileNameWithoutExtension()));
    }
}

//==============================================================================
juce::Array<juce::File> PresetManager::findPresetFiles() const
{
    juce::Array<juce::File> found;
    std::set<juce::String> realLocations;

    // A file is counted only under a path that resolves back to it, so every
    // preset found opens: FIFOs and devices, links leading out of the tree,
    // and names the resolver reads otherwise (a second "X.QEL" beside "X.qel",
    // a name with a ".." segment or leading or trailing spaces) are left out.
    // Wildcards are case-sensitive on some systems, so the extension is
    // matched here.
    const auto addPresets = [&] (const juce::File& folder, bool onlyUnseen)
    {
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        {
            if (!isUsablePresetFile (file) || !isRegularFile (file) || resolvePresetFile (presetPathOf (file)) != file)
                continue;

            const auto real = realLocation (file);
            const auto key = real.has_value() ? real->getFullPathName() : juce::String();

            if (onlyUnseen && realLocations.count (key) > 0)
                continue;

            realLocations.insert (key);
            found.add (file);
        }
    };

    // Linked folders are not entered, so a user folder that is a link is walked
    // on its own. Linked to the root or to a folder above it, it reaches the
    // factory folder and the root's presets a second time: those are already
    // counted under their paths from the root.
    addPresets (presetsRoot, false);

    if (userFolder.isSymbolicLink())
        addPresets (userFolder, true);

    return found;
}

juce::String PresetManager::presetPathOf (const juce::File& file) const
{
    return file.getRelativePathFrom (presetsRoot).replaceCharacter ('\\', '/').dropLastCharacters (presetExtension.length());
}

juce::StringArray PresetManager::listPresets() const
{
    juce::StringArray paths;

    for (const auto& file : findPresetFiles())
        paths.add (presetPathOf (file));

    paths.sort (true);
    return paths;
}

juce::File PresetManager::resolvePresetFile (const juce::String& presetPath) const
{
    const auto path = normalisePresetPath (presetPath);

    if (path.isEmpty())
        return {};

    const auto inside = [this] (const juce::File& candidate)
    {
        return isInsideTree (candidate) ? candidate : juce::File();
    };

    if (!path.containsChar ('/'))
    {
        const auto userCandidate = inside (presetChild (userFolder, path));

        if (userCandidate.existsAsFile())
            return userCandidate;
    }

    return inside (presetChild (presetsRoot, path));
}

juce::File PresetManager::getUserPresetFile (const juce::String& typedName) const
{
    const auto cleaned = sanitisePresetName (typedName);

    if (cleaned.isEmpty())
        return {};

    const auto file = childOf (userFolder, cleaned + presetExtension);
    return isInsideTree (file) && !isInFactoryFolder (file) ? file : juce::File();
}

//==============================================================================
bool PresetManager::saveStateToFile (const juce::File& target) const
{
    // The store writes only inside its own tree, by the check that guards loading.
    if (!isInsideTree (target) || (int) target.getFileName().getNumBytesAsUTF8() > maxReplaceableFileNameBytes)
        return false;

    auto state = parameterTree.copyState();
    lastFiniteValues.replaceNonFiniteValues (state);
    state.removeProperty (isStateAProperty, nullptr);
    const auto xml = state.createXml();

    if (xml == nullptr)
        return false;

    const bool replaced = replaceFileSafely (target, [&xml] (juce::OutputStream& out)
                                             { xml->writeTo (out); });
    return replaced && target.getFullPathName().isNotEmpty() && target.existsAsFile() && target.getSize() > 0;
}

bool PresetManager::loadPresetFile (const juce::File& file) const
{
    const auto state = readPresetState (file, parameterTree);

    if (!state.isValid())
        return false;

    parameterTree.replaceState (state);
    return true;
}
