/*
 * Exercises PresetCatalogue over a real preset tree on disk. The fixture writes the files, and
 * each test takes a catalogue whose active preset comes from a callback. The tests then check
 * scanning order, folder grouping, step order with wrap-around, path splitting and the
 * default-preset fallback. Entries sort ignoring letter case, with numbers in natural order, so
 * Preset 9 comes before Preset 10 and user/lower before User/Mine.
 */
#include "editor/PresetCatalogue.h"
#include "PresetStoreFixture.h"

namespace
{
/** A presets tree with the factory folder replaced by three presets, a folder
    that sorts before it, "User" and "user", a nested folder, root-level files
    and an upper-case extension. */
class PresetCatalogueTest : public PresetStoreTest
{
protected:
    void SetUp() override
    {
        PresetStoreTest::SetUp();
        makeManager();
        // makeManager has already built the tree, including an installed Factory folder. That
        // folder is deleted so the catalogue sees only the presets written below.
        ASSERT_TRUE (presetsRoot().getChildFile ("Factory").deleteRecursively());
        for (auto* path : {"Factory/Default.qel", "Factory/Preset 10.qel", "Factory/Preset 9.qel", "Alpha/Kick.qel",
                           "User/Mine.qel", "user/lower.qel", "Sub/Deep/Name.qel", "Root.qel", "Loud.QEL"})
            write (path);
        // Not a .qel file, so it must not appear in any listing.
        write ("Alpha/notes.txt");
    }

    // The ASSERTs here return only from this helper. A failed write is recorded, but the loop in
    // SetUp goes on.
    void write (const juce::String& relativePath)
    {
        const auto file = presetsRoot().getChildFile (relativePath);
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText ("<QUOR/>"));
    }

    // The callback reads activePath each time it is called. A catalogue therefore sees the value
    // from the latest catalogue() call and must not outlive the fixture.
    PresetCatalogue catalogue (juce::String active = {})
    {
        activePath = active;
        return PresetCatalogue (manager.get(), [this]
                                { return activePath; });
    }

    juce::String activePath;
};

juce::String pathsOf (const std::vector<PresetListEntry>& entries)
{
    juce::StringArray paths;
    for (const auto& e : entries)
        paths.add (e.path + "|" + e.label + (e.isFactory ? "|F" : ""));
    return paths.joinIntoString (", ");
}

juce::String joined (std::initializer_list<const char*> texts)
{
    juce::StringArray a;
    for (auto* t : texts)
        a.add (t);
    return a.joinIntoString (", ");
}
} // namespace

TEST_F (PresetCatalogueTest, OrdersGroupsAndWalksTheTree)
{
    auto c = catalogue();
    c.scanPresetFiles();
    EXPECT_EQ (pathsOf (c.getEntries()),
               joined ({"Alpha/Kick|Alpha/Kick", "Factory/Default|Factory/Default|F",
                        "Factory/Preset 9|Factory/Preset 9|F", "Factory/Preset 10|Factory/Preset 10|F",
                        "Loud.QEL|Loud.QEL", "Root|Root", "Sub/Deep/Name|Sub/Deep/Name", "user/lower|user/lower",
                        "User/Mine|User/Mine"}));

    const auto grouped = c.buildPresetList();
    juce::StringArray folders;
    // Folders are keyed by the first path segment, so Sub/Deep/Name lands in Sub with the label
    // Name. User and user stay separate folders.
    for (const auto& [folder, entries] : grouped.folders)
        folders.add (folder + ": " + pathsOf (entries));
    EXPECT_EQ (folders.joinIntoString (" / "), juce::StringArray ({"Alpha: Alpha/Kick|Kick", "Factory: Factory/Default|Default|F, Factory/Preset 9|Preset 9|F, Factory/Preset 10|Preset 10|F",
                                                                   "Sub: Sub/Deep/Name|Name", "User: User/Mine|Mine", "user: user/lower|lower"})
                                                   .joinIntoString (" / "));
    // Root-level files keep an extension that is not lower-case .qel, as Loud.QEL shows, while
    // Root.qel is listed as Root.
    EXPECT_EQ (pathsOf (grouped.rootPresets), "Loud.QEL|Loud.QEL, Root|Root");

    // Factory first, other folders by name, every user folder last, then the root.
    EXPECT_EQ (c.buildPresetStepOrder().joinIntoString (", "),
               joined ({"Factory/Default", "Factory/Preset 9", "Factory/Preset 10", "Alpha/Kick",
                        "Sub/Deep/Name", "User/Mine", "user/lower", "Loud.QEL", "Root"}));
}

TEST_F (PresetCatalogueTest, StepsBothWaysWithWrap)
{
    struct Case
    {
        const char* current;
        int direction;
        const char* expected;
    };
    // These cases run against the step order checked above. A current preset that is unlisted or
    // empty steps as if it were Factory/Default: +1 gives Preset 9 and -1 wraps to Root. A padded,
    // lower-case name still matches Factory/Preset 9.
    const Case cases[] = {
        {"Factory/Default", -1, "Root"},
        {"Root", 1, "Factory/Default"},
        {" factory/preset 9 ", 1, "Factory/Preset 10"},
        {"Unknown/Gone", 1, "Factory/Preset 9"},
        {"Unknown/Gone", -1, "Root"},
        {"", 1, "Factory/Preset 9"},
        {"User/Mine", 1, "user/lower"},
    };
    for (const auto& t : cases)
    {
        auto c = catalogue (t.current);
        EXPECT_EQ (c.findStepTarget (t.direction), t.expected) << t.current << " " << t.direction;
    }
}

TEST (PresetCatalogue, SplitsPathsIntoFolderAndName)
{
    struct Case
    {
        const char* path;
        bool splits;
        const char* folder;
        const char* name;
    };
    // A split needs a non-empty first segment and a non-empty last segment; any middle folders are
    // dropped.
    const Case cases[] = {
        {"Factory/Default", true, "Factory", "Default"},
        {"Factory/Drums/Kick", true, "Factory", "Kick"},
        {"Root", false, "", ""},
        {"/Lead", false, "", ""},
        {"Folder/", false, "", ""},
        {"A//", false, "", ""},
    };
    for (const auto& t : cases)
    {
        juce::String folder, name;
        EXPECT_EQ (PresetCatalogue::splitPresetPath (t.path, folder, name), t.splits) << t.path;
        if (t.splits)
        {
            EXPECT_EQ (folder + "|" + name, juce::String (t.folder) + "|" + t.name) << t.path;
        }
    }
    // The factory check ignores letter case but needs a name after the folder, so the bare folder
    // name is not a preset.
    EXPECT_TRUE (PresetCatalogue::isFactoryPresetPath ("factory/x"));
    EXPECT_FALSE (PresetCatalogue::isFactoryPresetPath ("Factory"));
}

TEST_F (PresetCatalogueTest, FallsBackToTheDefaultPreset)
{
    auto c = catalogue();
    EXPECT_EQ (c.getDefaultPresetName(), "Factory/Default");

    ASSERT_TRUE (presetsRoot().getChildFile ("Factory/Default.qel").deleteFile());
    write ("Default.qel");
    EXPECT_EQ (catalogue().getDefaultPresetName(), "Default");

    ASSERT_TRUE (presetsRoot().getChildFile ("Default.qel").deleteFile());
    // With neither default file present, the fallback is the first entry in scan order.
    EXPECT_EQ (catalogue().getDefaultPresetName(), "Alpha/Kick"); // first existing entry

    // No manager: nothing is listed, stepping finds nothing, the fallback stays.
    PresetCatalogue none (nullptr, {});
    none.scanPresetFiles();
    EXPECT_FALSE (none.isScanned());
    EXPECT_EQ (none.getDefaultPresetName(), "Factory/Default");
    EXPECT_EQ (none.findStepTarget (1), "");
    // Even without a manager, the list offers the built-in default as a single factory root entry.
    const auto grouped = none.buildPresetList();
    ASSERT_EQ (grouped.rootPresets.size(), 1u);
    EXPECT_EQ (grouped.rootPresets[0].label, "Default");
    EXPECT_TRUE (grouped.rootPresets[0].isFactory);
}
