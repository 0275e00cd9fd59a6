/*
 * Tests PresetManager on a temporary home provided by PresetStoreTest: folder setup, factory
 * preset installation, migration of older layouts, loading and saving. Factory installation is
 * checked across two real processes. The parent test starts this executable again with an
 * environment flag so that only the child test runs, and the child's edits on disk must last until
 * the next process start restores them. Migration tests lay out files before makeManager and check
 * where each file ends up. Save tests check the written text, full replacement, and failure
 * without leftovers.
 */
#include "BinaryData.h"
#include "ParameterIds.h"
#include "PresetStoreFixture.h"
#include "ResourceName.h"

namespace
{
// Looks up an embedded resource by its file name mapped through toResourceName. An unknown name
// gives an empty block, which the child test counts as a failure.
juce::MemoryBlock resourceBytes (const juce::String& fileName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (toResourceName (fileName).toRawUTF8(), size);
    return data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

juce::MemoryBlock fileBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

juce::StringArray factoryPresetPaths()
{
    juce::StringArray paths;
    for (const auto& name : PresetManager::factoryPresetFileNames())
        paths.add ("Factory/" + name.upToLastOccurrenceOf (".qel", false, false));
    paths.sort (true);
    return paths;
}

//==============================================================================
// Factory install across process starts. The child test runs only inside a
// child process that the parent test starts with the parent's home.
constexpr const char* childVariable = "QUOR_PRESET_INSTALL_CHILD";

TEST (FactoryPresetInstallChild, InstallsAtStartAndNotForLaterInstances)
{
    // Without the flag the test is skipped, which runInstallChild treats as a failed run.
    if (std::getenv (childVariable) == nullptr)
        GTEST_SKIP() << "runs only as the child process of FactoryPresetInstall";

    ParameterTreeProcessor processor;
    // The first manager in this process writes the embedded factory files.
    PresetManager first (processor.parameters, "QUOR");
    const auto factory = first.getFactoryFolder();

    for (const auto& name : PresetManager::factoryPresetFileNames())
    {
        ASSERT_GT (resourceBytes (name).getSize(), 0u) << name;
        EXPECT_EQ (fileBytes (factory.getChildFile (name)), resourceBytes (name)) << name;
    }

    EXPECT_EQ (first.listPresets(), factoryPresetPaths());

    // Edits one factory file and deletes another; a second manager in the same process must leave
    // both as they are.
    ASSERT_TRUE (factory.getChildFile ("666.qel").replaceWithText ("edited"));
    ASSERT_TRUE (factory.getChildFile ("Crunchy.qel").deleteFile());

    PresetManager second (processor.parameters, "QUOR");
    EXPECT_EQ (factory.getChildFile ("666.qel").loadFileAsString(), "edited");
    EXPECT_FALSE (factory.getChildFile ("Crunchy.qel").exists());
}

struct ChildRun
{
    bool passed = false;
    juce::String output;
};

ChildRun runInstallChild()
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    ::setenv ("QUOR_TEST_KEEP_HOME", "1", 1);
    ::setenv (childVariable, "1", 1);

    // The child inherits the environment at start. Both variables are therefore set just before
    // start and removed right after, keeping them out of this process's later tests.
    juce::ChildProcess child;
    const bool started = child.start (juce::StringArray { self.getFullPathName(),
                                                          "--gtest_filter=FactoryPresetInstallChild.*" });
    ::unsetenv ("QUOR_TEST_KEEP_HOME");
    ::unsetenv (childVariable);

    if (! started)
        return { false, "could not start " + self.getFullPathName() };

    ChildRun run;
    run.output = child.readAllProcessOutput();
    // A skipped child still exits with 0, so the output must show one passed test and no skip. The
    // wait is capped at 60 seconds.
    run.passed = child.waitForProcessToFinish (60000) && child.getExitCode() == 0
                 && run.output.contains ("[  PASSED  ] 1 test") && ! run.output.contains ("SKIPPED");
    return run;
}

using FactoryPresetInstall = PresetStoreTest;

TEST_F (FactoryPresetInstall, WritesOncePerProcessAndRestoresEditedFilesAtTheNextStart)
{
    const auto first = runInstallChild();
    ASSERT_TRUE (first.passed) << first.output;

    const auto factory = presetsRoot().getChildFile ("Factory");
    // The child's edits are still on disk after it exits, since both processes use the same home.
    EXPECT_EQ (factory.getChildFile ("666.qel").loadFileAsString(), "edited");
    EXPECT_FALSE (factory.getChildFile ("Crunchy.qel").exists());

    // The second start finds the edit of the first and must restore it.
    const auto second = runInstallChild();
    EXPECT_TRUE (second.passed) << second.output;
}

TEST_F (FactoryPresetInstall, InstallingOneOverwritesItWithTheEmbeddedBytes)
{
    auto& presets = makeManager();
    const auto target = presets.getFactoryFolder().getChildFile ("Drum Bus.qel");
    ASSERT_TRUE (target.replaceWithText ("edited"));

    // Installing a single preset replaces the edited file with the embedded bytes and leaves no
    // file with temp in its name.
    presets.installFactoryPreset ("Drum Bus.qel");

    EXPECT_EQ (fileBytes (target), resourceBytes ("Drum Bus.qel"));
    EXPECT_EQ (presets.getFactoryFolder().findChildFiles (juce::File::findFiles, false, "*temp*").size(), 0);
}

TEST_F (FactoryPresetInstall, UnknownNameWritesNothingButAMissingDefaultIsSavedFromTheLiveState)
{
    auto& presets = makeManager();
    setPlain (ParamIds::tubeMix, 33.0f);

    // An unknown name has no embedded bytes, so nothing is written.
    presets.installFactoryPreset ("Not A Preset.qel");
    EXPECT_FALSE (presets.getFactoryFolder().getChildFile ("Not A Preset.qel").exists());

    // Another letter case names no embedded resource, yet it is the default.
    const auto lowerDefault = presets.getFactoryFolder().getChildFile ("default.QEL");
    presets.installFactoryPreset ("default.QEL");
    ASSERT_TRUE (lowerDefault.existsAsFile());

    setPlain (ParamIds::tubeMix, 0.0f);
    presets.loadPresetFile (lowerDefault);
    // The file loads back the live value of 33 from when it was written, not embedded bytes.
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 33.0f, 1.0e-3f);
}

TEST_F (FactoryPresetInstall, FactoryDefaultHoldsEveryParameterDefaultButLeavesBypassAlone)
{
    auto& presets = makeManager();
    installFactoryFiles();

    // Each parameter goes to the end away from its default, so a load that restores defaults
    // changes every one of them.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (p->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

    // The bypass switch is never taken from a preset: the host sees no change of it.
    struct ChangeCounter final : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}
        int changes = 0;
    } bypassChanges;
    auto& bypass = parameter (ParamIds::bypassOn);
    // Counts every value-change notification the bypass parameter sends during the load.
    bypass.addListener (&bypassChanges);

    presets.loadPresetFile (presets.resolvePresetFile ("Factory/Default"));
    bypass.removeListener (&bypassChanges);

    EXPECT_EQ (bypassChanges.changes, 0);
    EXPECT_EQ (bypass.getValue(), 1.0f);
    for (auto* p : processor.getParameters())
    {
        if (p != &bypass)
        {
            EXPECT_NEAR (p->getValue(), p->getDefaultValue(), 1.0e-5f) << p->getName (64);
        }
    }
}

//==============================================================================
using PresetStoreConstruction = PresetStoreTest;

TEST_F (PresetStoreConstruction, BuildsTheFolderTreeUnderTheRoamingFolder)
{
    auto& presets = makeManager();

    EXPECT_EQ (presets.getPresetsRoot(), presetsRoot());
    EXPECT_EQ (presets.getFactoryFolder(), presetsRoot().getChildFile ("Factory"));
    EXPECT_EQ (presets.getUserFolder(), presetsRoot().getChildFile ("User"));
    EXPECT_TRUE (presets.getFactoryFolder().isDirectory());
    EXPECT_TRUE (presets.getUserFolder().isDirectory());
    // Construction alone also writes the factory Default.qel.
    EXPECT_TRUE (presets.getFactoryFolder().getChildFile ("Default.qel").existsAsFile());
}

TEST_F (PresetStoreConstruction, LaterInstanceSavesTheLiveStateAsAMissingFactoryDefault)
{
    makeManager(); // the factory files of this process are written by now
    const auto factoryDefault = presetsRoot().getChildFile ("Factory/Default.qel");
    ASSERT_TRUE (factoryDefault.deleteFile());
    setPlain (ParamIds::tapeMix, 12.5f);

    // A second manager in the same process saves the missing default from the live state, so
    // tapeMix 12.5 comes back when the file is loaded.
    auto& presets = makeManager();
    ASSERT_TRUE (factoryDefault.existsAsFile());

    setPlain (ParamIds::tapeMix, 0.0f);
    presets.loadPresetFile (factoryDefault);
    EXPECT_NEAR (plainValue (ParamIds::tapeMix), 12.5f, 1.0e-3f);
}

TEST_F (PresetStoreConstruction, FolderInPlaceOfTheFactoryDefaultIsLeftAlone)
{
    const auto blocker = presetsRoot().getChildFile ("Factory/Default.qel");
    // A folder with content sits where the default file would go; construction must neither remove
    // it nor write into its place.
    ASSERT_TRUE (blocker.getChildFile ("keep.txt").create().wasOk());

    makeManager();

    EXPECT_TRUE (blocker.isDirectory());
    EXPECT_TRUE (blocker.getChildFile ("keep.txt").existsAsFile());
}

//==============================================================================
class PresetMigration : public PresetStoreTest
{
protected:
    // Uses EXPECT rather than ASSERT so it can return the file; the parent folder is created
    // first.
    juce::File writeAt (const juce::String& relativePath, const juce::String& content)
    {
        auto file = presetsRoot().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (content));
        return file;
    }

    juce::String contentAt (const juce::String& relativePath) const
    {
        return presetsRoot().getChildFile (relativePath).loadFileAsString();
    }
};

TEST_F (PresetMigration, RootDefaultMovesToTheLegacyNameWithANumberWhenTaken)
{
    // A root Default.qel moves into User under a legacy name. When that name is taken, the first
    // free number from 2 is appended.
    writeAt ("Default.qel", "legacy");
    writeAt ("User/User Default (Legacy).qel", "older");

    makeManager();

    EXPECT_FALSE (presetsRoot().getChildFile ("Default.qel").exists());
    EXPECT_EQ (contentAt ("User/User Default (Legacy).qel"), "older");
    EXPECT_EQ (contentAt ("User/User Default (Legacy) 2.qel"), "legacy");
}

TEST_F (PresetMigration, RootDefaultTakesTheLegacyNameWhenFree)
{
    writeAt ("Default.qel", "legacy");

    makeManager();

    EXPECT_EQ (contentAt ("User/User Default (Legacy).qel"), "legacy");
    EXPECT_FALSE (presetsRoot().getChildFile ("User/Default.qel").exists());
}

TEST_F (PresetMigration, RootDefaultKeepsItsNameWithoutAFactoryDefault)
{
    auto& presets = makeManager();
    // Without a factory default, migrateLegacyDefault leaves the root file in place.
    // migrateLoosePresets then moves it like any loose preset, to Default 2 because Default is
    // taken.
    ASSERT_TRUE (presets.getFactoryFolder().getChildFile ("Default.qel").deleteFile());
    writeAt ("Default.qel", "legacy");
    writeAt ("User/Default.qel", "mine");

    presets.migrateLegacyDefault();
    EXPECT_EQ (contentAt ("Default.qel"), "legacy");

    presets.migrateLoosePresets();
    EXPECT_EQ (contentAt ("User/Default.qel"), "mine");
    EXPECT_EQ (contentAt ("User/Default 2.qel"), "legacy");
    EXPECT_FALSE (presetsRoot().getChildFile ("Default.qel").exists());
}

TEST_F (PresetMigration, LoosePresetsMoveToTheUserFolderUnderAFreeName)
{
    // Numbering skips every taken name, so the root Song goes to Song 3.
    writeAt ("Song.qel", "song");
    writeAt ("User/Song.qel", "user song");
    writeAt ("User/Song 2.qel", "user song 2");
    writeAt ("Solo.qel", "solo");
    writeAt (".hidden.qel", "hidden");
    writeAt ("Loud.QEL", "loud");
    writeAt ("readme.txt", "text");
    writeAt ("Sub/Deep.qel", "deep");
    writeAt ("Clash.qel", "clash");
    // A folder named like the target also counts as taken, so Clash moves to Clash 2.
    presetsRoot().getChildFile ("User/Clash.qel/inside.txt").create();
    writeAt ("Dangling.qel", "dangling");
    // A link that points nowhere still holds its name, so Dangling moves to Dangling 2 and the
    // link stays.
    ASSERT_TRUE (juce::File::createSymbolicLink (presetsRoot().getChildFile ("User/Dangling.qel"), "nowhere.qel", true));

    // Root .qel files move in any letter case, hidden ones included; other files and subfolders
    // stay where they are.
    makeManager();

    EXPECT_EQ (contentAt ("User/Song.qel"), "user song");
    EXPECT_EQ (contentAt ("User/Song 2.qel"), "user song 2");
    EXPECT_EQ (contentAt ("User/Song 3.qel"), "song");
    EXPECT_EQ (contentAt ("User/Solo.qel"), "solo");
    EXPECT_EQ (contentAt ("User/.hidden.qel"), "hidden");
    EXPECT_EQ (contentAt ("User/Loud.QEL"), "loud");
    EXPECT_EQ (contentAt ("User/Clash 2.qel"), "clash");
    EXPECT_TRUE (presetsRoot().getChildFile ("User/Clash.qel/inside.txt").existsAsFile());
    EXPECT_EQ (contentAt ("User/Dangling 2.qel"), "dangling");
    EXPECT_TRUE (presetsRoot().getChildFile ("User/Dangling.qel").isSymbolicLink());
    EXPECT_EQ (contentAt ("readme.txt"), "text");
    EXPECT_EQ (contentAt ("Sub/Deep.qel"), "deep");

    for (const auto* moved : { "Song.qel", "Solo.qel", ".hidden.qel", "Loud.QEL", "Clash.qel", "Dangling.qel" })
        EXPECT_FALSE (presetsRoot().getChildFile (moved).exists()) << moved;
}

TEST_F (PresetMigration, LinkLeadingOutOfTheTreeIsNotMigrated)
{
    const auto outside = home.getChildFile ("private.qel");
    ASSERT_TRUE (outside.replaceWithText ("private"));
    presetsRoot().createDirectory();
    // A root link to a file outside the presets tree must stay where it is, and the file it points
    // to must keep its content.
    ASSERT_TRUE (outside.createSymbolicLink (presetsRoot().getChildFile ("Link.qel"), true));

    makeManager();

    EXPECT_TRUE (presetsRoot().getChildFile ("Link.qel").isSymbolicLink());
    EXPECT_FALSE (presetsRoot().getChildFile ("User/Link.qel").exists());
    EXPECT_EQ (outside.loadFileAsString(), "private");
}

//==============================================================================
using PresetSave = PresetStoreTest;

TEST_F (PresetSave, RoundTripsEveryParameterThroughAFile)
{
    auto& presets = makeManager();
    juce::Random random (1234);

    for (auto* p : processor.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*p);
        // Snapping gives each parameter a value it can hold exactly, so the file can reproduce it
        // within the tolerance.
        const auto plain = ranged.getNormalisableRange().snapToLegalValue (ranged.convertFrom0to1 (random.nextFloat()));
        ranged.setValueNotifyingHost (ranged.convertTo0to1 (plain));
    }

    std::vector<float> saved;
    for (auto* p : processor.getParameters())
        saved.push_back (p->getValue());

    // Sets a state property that must not be written to the file.
    processor.parameters.state.setProperty ("isStateA", true, nullptr);
    const auto file = presets.getUserPresetFile ("Round Trip");
    ASSERT_TRUE (presets.saveStateToFile (file));

    const auto text = file.loadFileAsString();
    // Expects CRLF line endings and the parameters as direct PARAM children of the root.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QuorlitharParamsV2>\r\n  <PARAM "));
    EXPECT_FALSE (text.contains ("isStateA"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 20);

    // Resetting to defaults first means each value compared below can only come from the file.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (p->getDefaultValue());

    presets.loadPresetFile (file);

    for (int i = 0; i < (int) saved.size(); ++i)
        EXPECT_NEAR (processor.getParameters()[i]->getValue(), saved[(size_t) i], 1.0e-4f) << i;
}

TEST_F (PresetSave, ReplacesAnExistingFileCompletely)
{
    auto& presets = makeManager();
    const auto file = presets.getUserPresetFile ("Existing");
    // The old text is far longer than a preset, so leftover bytes would show if the file were not
    // fully replaced.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old content ", 2000)));

    ASSERT_TRUE (presets.saveStateToFile (file));

    EXPECT_FALSE (file.loadFileAsString().contains ("old content"));
    EXPECT_NE (juce::parseXML (file), nullptr);
}

TEST_F (PresetSave, FailsWithoutLeavingTemporaryFilesWhereItCannotWrite)
{
    auto& presets = makeManager();

    // A regular file where a folder should be stops even the superuser.
    const auto plainFile = home.getChildFile ("plain");
    ASSERT_TRUE (plainFile.replaceWithText ("not a folder"));
    // Creating the sub folder fails, and the file standing in the way is left as it was.
    EXPECT_FALSE (presets.saveStateToFile (plainFile.getChildFile ("sub/Preset.qel")));
    EXPECT_EQ (plainFile.loadFileAsString(), "not a folder");

    // The temporary file is written here, but cannot replace a folder.
    const auto folderTarget = presets.getUserFolder().getChildFile ("Folder.qel");
    ASSERT_TRUE (folderTarget.getChildFile ("keep.txt").create().wasOk());
    EXPECT_FALSE (presets.saveStateToFile (folderTarget));
    EXPECT_TRUE (folderTarget.getChildFile ("keep.txt").existsAsFile());

    // A default-constructed File names no path, so saving to it fails.
    EXPECT_FALSE (presets.saveStateToFile (juce::File()));

    // Searched recursively, only Folder.qel and its keep.txt may remain; a temporary file left by
    // any failed save would raise the count.
    const auto userFiles = presets.getUserFolder().findChildFiles (juce::File::findFilesAndDirectories, true);
    ASSERT_EQ (userFiles.size(), 2) << userFiles[userFiles.size() - 1].getFullPathName();
}
} // namespace
