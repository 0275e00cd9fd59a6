// The user folder as users set it up: a link to a folder elsewhere (a synced
// folder, a second disk) holds user presets as a plain folder does, while a
// link leading elsewhere from inside it, or into the factory folder, is still
// refused. And names as long as the name check lets through: each either
// saves or is refused before anything is written, by the bytes its file and
// the temporary file beside it would take.

#include "PresetStoreFixture.h"
#include "ParameterIds.h"

namespace
{
class LinkedUserFolder : public PresetStoreTest
{
protected:
    void SetUp() override
    {
        PresetStoreTest::SetUp();
        elsewhere = home.getChildFile ("Synced/My Presets");
        ASSERT_TRUE (presetsRoot().createDirectory().wasOk());
        ASSERT_TRUE (elsewhere.createDirectory().wasOk());
        ASSERT_TRUE (elsewhere.createSymbolicLink (presetsRoot().getChildFile ("User"), true));
        makeManager();
        ASSERT_TRUE (manager->getUserFolder().isSymbolicLink());
    }

    bool save (const juce::String& name) const { return manager->saveStateToFile (manager->getUserPresetFile (name)); }

    bool load (const juce::String& path) const { return manager->loadPresetFile (manager->resolvePresetFile (path)); }

    juce::File elsewhere; // where the user folder's link leads, inside the test's home
};

juce::String repeated (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 (utf8)), times);
}

const char* const fourByteCharacter = "\xf0\x9f\x8e\xb5";

using LongPresetNames = PresetStoreTest;
} // namespace

TEST_F (LinkedUserFolder, ListsLoadsSavesOverwritesAndDeletesItsPresets)
{
    // A preset that was there before, and one saved through the store.
    ASSERT_TRUE (manager->saveStateToFile (manager->getFactoryFolder().getChildFile ("Default.qel")));
    ASSERT_TRUE (manager->getFactoryFolder().getChildFile ("Default.qel").copyFileTo (elsewhere.getChildFile ("Old.qel")));
    setPlain (ParamIds::tubeMix, 40.0f);
    ASSERT_TRUE (save ("Song"));
    EXPECT_TRUE (elsewhere.getChildFile ("Song.qel").existsAsFile());

    const auto listed = manager->listPresets();
    EXPECT_TRUE (listed.contains ("User/Old"));
    EXPECT_TRUE (listed.contains ("User/Song"));

    setPlain (ParamIds::tubeMix, 10.0f);
    ASSERT_TRUE (load ("User/Song"));
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 40.0f, 1.0e-3f);
    ASSERT_TRUE (load ("Old"));
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), parameter (ParamIds::tubeMix).convertFrom0to1 (parameter (ParamIds::tubeMix).getDefaultValue()), 1.0e-3f);

    // Overwriting replaces the file in the linked folder; the link stays.
    setPlain (ParamIds::tubeMix, 70.0f);
    ASSERT_TRUE (save ("Song"));
    setPlain (ParamIds::tubeMix, 10.0f);
    ASSERT_TRUE (load ("User/Song"));
    EXPECT_NEAR (plainValue (ParamIds::tubeMix), 70.0f, 1.0e-3f);
    EXPECT_TRUE (manager->getUserFolder().isSymbolicLink());

    // What the editor's delete resolves lies outside the factory folder and goes.
    const auto song = manager->resolvePresetFile ("User/Song");
    EXPECT_FALSE (manager->isInFactoryFolder (song));
    ASSERT_TRUE (song.deleteFile());
    EXPECT_FALSE (elsewhere.getChildFile ("Song.qel").exists());
    EXPECT_FALSE (manager->listPresets().contains ("User/Song"));
}

TEST_F (LinkedUserFolder, LinksFromInsideItLeadingOutOrIntoTheFactoryAreRefused)
{
    const auto secret = home.getChildFile ("outside/secret.qel");
    ASSERT_TRUE (secret.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (secret.replaceWithText ("secret"));
    ASSERT_TRUE (secret.createSymbolicLink (elsewhere.getChildFile ("Out.qel"), true));
    ASSERT_TRUE (secret.getParentDirectory().createSymbolicLink (elsewhere.getChildFile ("OutFolder"), true));
    const auto factoryDefault = manager->getFactoryFolder().getChildFile ("Default.qel");
    ASSERT_TRUE (manager->saveStateToFile (factoryDefault));
    ASSERT_TRUE (factoryDefault.createSymbolicLink (elsewhere.getChildFile ("Fac.qel"), true));
    const auto factoryBytes = factoryDefault.loadFileAsString();

    EXPECT_EQ (manager->resolvePresetFile ("User/Out"), juce::File());
    EXPECT_EQ (manager->resolvePresetFile ("User/OutFolder/secret"), juce::File());
    EXPECT_FALSE (manager->listPresets().contains ("User/Out"));
    EXPECT_EQ (manager->getUserPresetFile ("Out"), juce::File());

    // Inside the tree, but really a factory preset: neither overwritten nor deleted.
    EXPECT_TRUE (manager->isInFactoryFolder (manager->resolvePresetFile ("User/Fac")));
    EXPECT_EQ (manager->getUserPresetFile ("Fac"), juce::File());

    setPlain (ParamIds::tubeMix, 55.0f);
    EXPECT_FALSE (save ("Out"));
    EXPECT_FALSE (save ("Fac"));
    EXPECT_EQ (secret.loadFileAsString(), "secret");
    EXPECT_EQ (factoryDefault.loadFileAsString(), factoryBytes);
}

TEST_F (LongPresetNames, TheLongestNameThatFitsSavesAndOneCharacterMoreIsRefused)
{
    makeManager();
    const auto userFiles = [this] { return manager->getUserFolder().findChildFiles (juce::File::findFiles, false, "*"); };

    // 238 bytes: with ".qel" and the temporary file's "_temp" and eight hex
    // digits, exactly the 255 a file name may have.
    const auto longest = repeated (fourByteCharacter, 59) + "ab";
    ASSERT_EQ (sanitisePresetName (longest), longest);
    EXPECT_TRUE (PresetManager::fitsInAFileName (longest));
    ASSERT_TRUE (manager->saveStateToFile (manager->getUserPresetFile (longest)));
    EXPECT_TRUE (manager->listPresets().contains ("User/" + longest));
    EXPECT_TRUE (manager->loadPresetFile (manager->resolvePresetFile ("User/" + longest)));

    const auto before = userFiles();

    for (const auto& tooLong : { longest + "c", repeated (fourByteCharacter, 60), repeated (fourByteCharacter, 64) })
    {
        ASSERT_EQ (sanitisePresetName (tooLong), tooLong);
        EXPECT_FALSE (PresetManager::fitsInAFileName (tooLong));
        EXPECT_FALSE (manager->saveStateToFile (manager->getUserPresetFile (tooLong)));
        EXPECT_EQ (userFiles(), before) << "nothing is written, not even a temporary file";
    }

    // A preset whose name is too long to save again still lists and loads.
    const auto onDisk = repeated (fourByteCharacter, 62);
    ASSERT_TRUE (manager->getUserPresetFile (longest).copyFileTo (manager->getUserFolder().getChildFile (onDisk + ".qel")));
    EXPECT_TRUE (manager->listPresets().contains ("User/" + onDisk));
    EXPECT_TRUE (manager->loadPresetFile (manager->resolvePresetFile ("User/" + onDisk)));
}
