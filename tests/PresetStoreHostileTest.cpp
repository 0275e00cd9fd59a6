// The preset store against hostile names and files: every typed name either
// saves inside the presets root and then lists and loads, or is refused, and
// nothing is ever written elsewhere; every preset listed opens; FIFOs in the
// place of presets block neither a load, a listing nor the constructor, and
// nothing but a regular file is ever replaced by a save or the factory install.

#include "ParameterIds.h"
#include "PresetStoreFixture.h"
#include "presets/PathContainment.h"
#include "presets/RegularFile.h"
#include "Watchdog.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{
struct HostilePresetStore : PresetStoreTest
{
    /** Every file below the test's home that lies outside the presets root. */
    juce::StringArray filesOutsideTheRoot() const
    {
        juce::StringArray outside;

        for (const auto& file : home.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            if (file != presetsRoot() && ! file.isAChildOf (presetsRoot()) && ! presetsRoot().isAChildOf (file))
                outside.add (file.getFullPathName());

        return outside;
    }

    void makeFifo (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0) << file.getFullPathName();
    }
};
} // namespace

TEST_F (HostilePresetStore, EveryTypedNameSavesInsideTheRootAndOpensOrIsRefused)
{
    makeManager();
    const auto longUtf8 = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9\xe9\x9f\xb3"), 60);
    const juce::String names[] = {
        "~", "~root", "~/x", "~nobody/evil", "Intro..Verse", "v1..2", "..", "...", "../../escape", "a/b", "a\\b",
        "/etc/passwd", "C:\\x", "a:b", "CON", "com1.txt", "LPT9", "Com0", "name. . .", "trailing   ", "  lead",
        "x.qel.QEL", "\t", "", juce::CharPointer_UTF8 ("\xc3\x9cn\xc3\xaf" "c\xc3\xb6" "de \xe9\x9f\xb3\xe6\xa5\xbd \xf0\x9f\x8e\x9b"),
        longUtf8,
    };

    int saved = 0;

    for (const auto& name : names)
    {
        const auto file = manager->getUserPresetFile (name);

        if (file == juce::File())
            continue; // refused

        const auto tube = (float) (1 + saved++);
        setPlain (ParamIds::tubeMix, tube);
        ASSERT_TRUE (isInsideFolder (file, presetsRoot())) << name;
        ASSERT_TRUE (manager->saveStateToFile (file)) << name;

        const auto path = "User/" + file.getFileName().dropLastCharacters (4);
        EXPECT_TRUE (manager->listPresets().contains (path)) << name;

        setPlain (ParamIds::tubeMix, 50.0f);
        manager->loadPresetFile (manager->resolvePresetFile (path));
        EXPECT_NEAR (plainValue (ParamIds::tubeMix), tube, 1.0e-3f) << name;
    }

    EXPECT_GE (saved, 15);
    EXPECT_TRUE (filesOutsideTheRoot().isEmpty()) << filesOutsideTheRoot().joinIntoString ("\n");

    // A target outside the tree is refused outright.
    EXPECT_FALSE (manager->saveStateToFile (home.getChildFile ("outside.qel")));
    EXPECT_FALSE (manager->saveStateToFile (juce::File ("~/stray.qel")));
    EXPECT_TRUE (filesOutsideTheRoot().isEmpty());
}

TEST_F (HostilePresetStore, EveryListedPresetOpensWhateverItsNameOnDisk)
{
    makeManager();
    const auto user = manager->getUserFolder();
    const std::pair<const char*, float> files[] = {
        { "X.QEL", 11.0f }, { "Intro..Verse.qel", 12.0f }, { "v1..2.Qel", 13.0f }, { "~home.QEL", 14.0f },
    };

    for (const auto& [name, tube] : files)
    {
        setPlain (ParamIds::tubeMix, tube);
        ASSERT_TRUE (manager->saveStateToFile (user.getChildFile (juce::String ("./") + name)));
    }

    // A second spelling of one name, and names the resolver reads otherwise.
    ASSERT_TRUE (user.getChildFile ("x.qel").replaceWithText ("not listed under X"));
    ASSERT_TRUE (user.getChildFile ("X.qel.QEL").replaceWithText ("x"));
    ASSERT_TRUE (user.getChildFile (" spaced .qel").replaceWithText ("x"));
    makeFifo (user.getChildFile ("Pipe.qel"));

    const auto listed = manager->listPresets();

    for (const auto& [name, tube] : files)
    {
        const auto path = "User/" + juce::String (name).dropLastCharacters (4);
        ASSERT_TRUE (listed.contains (path)) << path;
        setPlain (ParamIds::tubeMix, 50.0f);
        manager->loadPresetFile (manager->resolvePresetFile (path));
        EXPECT_NEAR (plainValue (ParamIds::tubeMix), tube, 1.0e-3f) << path;
    }

    for (const auto& path : listed)
        EXPECT_TRUE (isRegularFile (manager->resolvePresetFile (path))) << path;

    EXPECT_FALSE (listed.contains ("User/Pipe"));
}

TEST_F (HostilePresetStore, FifosInPlaceOfPresetsBlockNeitherTheConstructorNorALoad)
{
    // Before the store exists: a loose preset, the legacy default and the
    // factory default are FIFOs.
    const auto root = presetsRoot();
    makeFifo (root.getChildFile ("Loose.qel"));
    makeFifo (root.getChildFile ("Default.qel"));
    makeFifo (root.getChildFile ("Factory/Default.qel"));

    expectReturnsQuickly ([this] { makeManager(); }, "constructing the store with FIFOs in the tree");

    const auto fifo = root.getChildFile ("Loose.qel");
    expectReturnsQuickly ([&]
                          {
                              manager->loadPresetFile (fifo);
                              manager->loadPresetFile (manager->resolvePresetFile ("Factory/Default"));
                              EXPECT_FALSE (readRegularFile (fifo, 1 << 20).has_value());
                              EXPECT_FALSE (copyRegularFile (fifo, manager->getUserFolder().getChildFile ("Copy.qel"), 1 << 20));
                              manager->listPresets();
                          },
                          "loading, reading or copying a FIFO");

    EXPECT_FALSE (manager->getUserFolder().getChildFile ("Copy.qel").exists());
    EXPECT_TRUE (fifo.exists()); // left where it was: a FIFO is not a preset to move
}

TEST_F (HostilePresetStore, WhatIsNotARegularFileIsNeverReplaced)
{
    makeManager();
    const auto user = manager->getUserFolder();
    const auto factory = manager->getFactoryFolder();

    makeFifo (user.getChildFile ("Pipe.qel"));
    factory.getChildFile ("666.qel").deleteFile(); // installed when this is the process's first store
    makeFifo (factory.getChildFile ("666.qel"));
    ASSERT_TRUE (user.getChildFile ("Empty.qel").createDirectory().wasOk());
    ASSERT_TRUE (user.getChildFile ("Pipe.qel").createSymbolicLink (user.getChildFile ("Link.qel"), false));
    ASSERT_TRUE (user.getChildFile ("Nowhere").createSymbolicLink (user.getChildFile ("Dangling.qel"), false));
    juce::StringArray targets { "User/Pipe.qel", "User/Empty.qel", "User/Link.qel", "User/Dangling.qel" };

    // A character device like the system's null device, made here (needs the
    // superuser, as in CI).
    const auto node = user.getChildFile ("Node.qel");
    if (::mknod (node.getFullPathName().toRawUTF8(), S_IFCHR | 0600, makedev (1, 3)) == 0)
        targets.add ("User/Node.qel");

    const auto typeOf = [this] (const juce::String& path)
    {
        struct stat info {};
        ::lstat (presetsRoot().getChildFile (path).getFullPathName().toRawUTF8(), &info);
        return std::pair { info.st_mode, info.st_rdev };
    };

    std::vector<std::pair<mode_t, dev_t>> before;
    for (const auto& path : targets)
        before.push_back (typeOf (path));

    for (const auto& path : targets)
        expectReturnsQuickly ([&] { EXPECT_FALSE (manager->saveStateToFile (presetsRoot().getChildFile (path))) << path; },
                              "saving over what is not a regular file");

    expectReturnsQuickly ([this] { manager->installFactoryPreset ("666.qel"); }, "installing over a FIFO");
    targets.add ("Factory/666.qel");
    before.push_back ({ S_IFIFO | 0600, 0 });

    for (int i = 0; i < targets.size(); ++i)
    {
        const auto [mode, device] = typeOf (targets[i]);
        EXPECT_EQ (mode & S_IFMT, before[(size_t) i].first & S_IFMT) << targets[i];
        EXPECT_EQ (device, before[(size_t) i].second) << targets[i];
    }

    for (const auto& file : presetsRoot().findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        EXPECT_FALSE (file.getFileName().contains ("_temp")) << "left behind: " << file.getFullPathName();
}
