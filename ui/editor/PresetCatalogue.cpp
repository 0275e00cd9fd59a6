/*
 * Keeps a naturally sorted list of preset paths made from the files PresetManager finds, and
 * derives the browser's folder grouping and the wrapping previous/next order from it.
 * scanPresetFiles fills the list and marks it scanned. scanIfNeeded rescans only the first time,
 * so later changes on disk appear only after an explicit scanPresetFiles. The active slot's path
 * always comes from the callback given at construction.
 */
#include "PresetCatalogue.h"

#include "presets/PresetManager.h"

#include <algorithm>

namespace
{
const juce::String factoryDefaultPath ("Factory/Default");
const juce::String presetExtension (".qel");

// The comparison is natural and case-insensitive, so "Preset 2" sorts before "Preset 10".
bool naturalLess (const juce::String& a, const juce::String& b)
{
    return a.compareNatural (b, false) < 0;
}

void sortByPath (std::vector<PresetListEntry>& entries)
{
    std::sort (entries.begin(), entries.end(), [] (const auto& a, const auto& b)
               { return naturalLess (a.path, b.path); });
}

void sortByLabel (std::vector<PresetListEntry>& entries)
{
    std::sort (entries.begin(), entries.end(), [] (const auto& a, const auto& b)
               { return naturalLess (a.label, b.label); });
}

// The text up to the extension, found case-sensitively as the preset store
// lists paths, so both name a file the same way.
juce::String presetPathOf (const juce::File& file, const juce::File& relativeTo)
{
    // Backslashes become "/" and the last ".qel" is cut off, so "User\Bass.qel" gives "User/Bass".
    // A file without that ending keeps its whole relative path.
    const auto relative = file.getRelativePathFrom (relativeTo).replaceCharacter ('\\', '/');
    const auto extensionStart = relative.lastIndexOf (presetExtension);
    return extensionStart < 0 ? relative : relative.substring (0, extensionStart);
}
} // namespace

PresetCatalogue::PresetCatalogue (const PresetManager* manager, std::function<juce::String()> activeSlot)
    : presetManager (manager)
    , activeSlotPath (std::move (activeSlot))
{
}

//==============================================================================
void PresetCatalogue::scanPresetFiles()
{
    // Without a manager the list and the scanned flag are left as they were.
    if (presetManager == nullptr)
        return;

    presetEntries.clear();
    juce::StringArray paths;
    const auto root = findPresetRootFolder (presetManager);
    findPresetFiles (*presetManager, root, paths);

    for (const auto& path : paths)
        presetEntries.push_back ({path, path, isFactoryPresetPath (path)});

    sortByPath (presetEntries);
    presetsScanned = true;
}

void PresetCatalogue::scanIfNeeded()
{
    if (!presetsScanned)
        scanPresetFiles();
}

juce::File PresetCatalogue::findPresetRootFolder (const PresetManager* manager)
{
    if (manager == nullptr)
        return {};

    const auto& root = manager->getPresetsRoot();
    // The configured root is used when it names an existing folder. Otherwise the folder where
    // "Default" would resolve stands in for it.
    if (root.getFullPathName().isNotEmpty() && root.isDirectory())
        return root;

    return manager->resolvePresetFile ("Default").getParentDirectory();
}

void PresetCatalogue::findPresetFiles (const PresetManager& manager, const juce::File& relativeTo, juce::StringArray& paths)
{
    for (const auto& file : manager.findPresetFiles())
        paths.add (presetPathOf (file, relativeTo));
}

bool PresetCatalogue::splitPresetPath (const juce::String& path, juce::String& folder, juce::String& name)
{
    const auto firstSlash = path.indexOfChar ('/');
    // The slash must be neither the first nor the last character. "Factory/Default" splits, but
    // "/Default" and "Factory/" do not. With more slashes, "User/Sub/Lead" gives folder "User" and
    // name "Lead".
    if (firstSlash <= 0 || firstSlash >= path.length() - 1)
        return false;

    folder = path.substring (0, firstSlash);
    name = path.fromLastOccurrenceOf ("/", false, false);
    return folder.isNotEmpty() && name.isNotEmpty();
}

bool PresetCatalogue::isFactoryPresetPath (const juce::String& path)
{
    // The prefix match ignores case, so "factory/x" is treated as factory too.
    return path.startsWithIgnoreCase ("Factory/");
}

juce::String PresetCatalogue::presetNameOf (const juce::String& path)
{
    juce::String folder, name;
    return splitPresetPath (path, folder, name) ? name : path;
}

//==============================================================================
GroupedPresets PresetCatalogue::buildPresetList() const
{
    GroupedPresets grouped;

    for (const auto& entry : presetEntries)
    {
        juce::String folder, name;
        // Paths that split go under their folder, labelled by the name part. The rest go to
        // rootPresets, labelled by their full path.
        if (splitPresetPath (entry.path, folder, name))
            grouped.folders[folder].push_back ({entry.path, name, entry.isFactory});
        else
            grouped.rootPresets.push_back (entry);
    }

    for (auto& [folder, entries] : grouped.folders)
        sortByLabel (entries);
    sortByPath (grouped.rootPresets);

    // With nothing found, the active path is listed alone so the browser still has a row.
    if (grouped.folders.empty() && grouped.rootPresets.empty())
    {
        const auto path = getActivePresetPath();
        grouped.rootPresets.push_back ({path, presetNameOf (path), isFactoryPresetPath (path)});
    }

    return grouped;
}

bool PresetCatalogue::isUserFolder (const juce::String& folder)
{
    return folder.equalsIgnoreCase ("User");
}

juce::StringArray PresetCatalogue::orderFolders (const GroupedPresets& grouped)
{
    std::vector<juce::String> folders;
    for (const auto& [folder, entries] : grouped.folders)
        folders.push_back (folder);
    // Folders are compared by their lower-cased names. The stable sort keeps names that differ
    // only in case in their map order.
    std::stable_sort (folders.begin(), folders.end(), [] (const auto& a, const auto& b)
                      { return naturalLess (a.toLowerCase(), b.toLowerCase()); });

    const auto factory = std::find_if (folders.begin(), folders.end(), [] (const auto& f)
                                       { return f.equalsIgnoreCase ("Factory"); });
    // The rotate moves the first "Factory" match to the front and leaves the others in sorted
    // order.
    if (factory != folders.end())
        std::rotate (folders.begin(), factory, std::next (factory));

    // Every folder named "User" in any letter case comes last, so that none of
    // them drops out of the walk or the browser (folder names are
    // case-sensitive on some systems, so "User" and "user" can both exist).
    std::stable_partition (folders.begin(), folders.end(), [] (const auto& f)
                           { return !isUserFolder (f); });

    juce::StringArray ordered;
    for (const auto& folder : folders)
        ordered.add (folder);
    return ordered;
}

juce::StringArray PresetCatalogue::buildPresetStepOrder() const
{
    const auto grouped = buildPresetList();

    juce::StringArray order;
    for (const auto& folder : orderFolders (grouped))
        for (const auto& entry : grouped.folders.at (folder))
            order.add (entry.path);
    for (const auto& entry : grouped.rootPresets)
        order.add (entry.path);
    return order;
}

juce::String PresetCatalogue::getDefaultPresetName()
{
    scanIfNeeded();

    // The order of tries is "Factory/Default", then "Default", then the first existing entry in
    // path order. If none exists, "Factory/Default" is returned anyway.
    for (const auto* candidate : {"Factory/Default", "Default"})
        if (presetExists (candidate))
            return candidate;

    for (const auto& entry : presetEntries)
        if (entry.path.isNotEmpty() && presetExists (entry.path))
            return entry.path;

    return factoryDefaultPath;
}

juce::String PresetCatalogue::getActivePresetPath() const
{
    const auto path = activeSlotPath != nullptr ? activeSlotPath().trim() : juce::String();
    return path.isEmpty() ? factoryDefaultPath : path;
}

juce::String PresetCatalogue::findStepTarget (int direction)
{
    // StringArray's [] gives an empty string when out of range, so an empty target list yields an
    // empty path.
    return findStepTargets (direction)[0];
}

juce::StringArray PresetCatalogue::findStepTargets (int direction)
{
    scanIfNeeded();
    if (presetManager == nullptr || presetEntries.empty())
        return {};

    const auto order = buildPresetStepOrder();
    const auto n = order.size();
    if (n == 0)
        return {};

    auto current = activeSlotPath != nullptr ? activeSlotPath().trim() : juce::String();
    if (current.isEmpty())
        current = getDefaultPresetName();

    // Once round the list: the entry the walk starts from comes last, so a
    // list of one still reloads its preset, as a single step always did.
    const auto i = juce::jmax (0, order.indexOf (current, true));
    juce::StringArray targets;
    for (int k = 1; k <= n; ++k)
        targets.add (order[((i + k * direction) % n + n) % n]);
    return targets;
}

bool PresetCatalogue::presetExists (const juce::String& path) const
{
    if (presetManager == nullptr || path.isEmpty())
        return false;

    const auto file = presetManager->resolvePresetFile (path);
    // An empty resolved path counts as missing.
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}
