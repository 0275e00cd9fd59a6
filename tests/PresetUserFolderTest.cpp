// The user folder as users set it up: a link to a folder elsewhere (a synced
// folder, a second disk) holds user presets as a plain folder does, while a
// link leading elsewhere from inside it, or into the factory folder, is still
// refused. A link to the presets root itself, to a folder above it or to the
// factory folder keeps every preset where it is however often the store
// starts. And names as long as the name check lets through: each either saves
// or is refused before anything is written, by the bytes its file and the
// temporary file beside it would take.

#include "ParameterIds.h"
#include "PresetStoreFixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
using UserFolderLinkStarts = PresetStoreTest;

juce::String presetText (float tubeMix)
{
    return "<QuorlitharParamsV2><PARAM id=\"" + juce::String (ParamIds::tubeMix) + "\" value=\"" + juce::String (tubeMix) + "\"/></QuorlitharParamsV2>";
}

std::string realPath (const juce::File& file)
{
    return std::filesystem::weakly_canonical (std::filesystem::u8path (file.getFullPathName().toStdString())).u8string();
}

// Every file below folder by its real location, links not followed, with its
// text. The factory files, which a start may write, are left out.
std::map<std::string, std::string> filesBelow (const juce::File& folder)
{
    std::map<std::string, std::string> files;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        if (!file.getFullPathName().contains ("/Factory/"))
            files[realPath (file)] = file.loadFileAsString().toStdString();

    return files;
}

struct PlacedPreset
{
    const char* placed;   // preset path it is written at
    const char* expected; // preset path it has after each start
    float tubeMix;
};

struct UserLinkRow
{
    const char* product;    // each row has its own presets tree
    const char* linkTarget; // where User leads, relative to the presets root
    std::vector<PlacedPreset> presets;
};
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

TEST_F (UserFolderLinkStarts, ThreeStartsKeepEveryPresetThatLiesInTheUserFolder)
{
    // Linked to the root or above it, every file in the root lies in the user
    // folder already and stays; linked to the factory folder, a preset loose
    // in the root stays too, as it could not be deleted there; linked
    // elsewhere, it still moves in.
    const UserLinkRow rows[] = {
        { "ToTheRoot", ".", { { "User/Mine", "User/Mine", 12.0f }, { "User/Song", "User/Song", 34.0f }, { "User/Default", "User/Default", 78.0f } } },
        { "AboveTheRoot", "..", { { "User/Mine", "User/Mine", 12.0f }, { "Loose", "Loose", 56.0f } } },
        { "Elsewhere", "../../../../Synced", { { "User/Mine", "User/Mine", 12.0f }, { "Loose", "User/Loose", 56.0f } } },
        { "ToTheFactory", "Factory", { { "Loose", "Loose", 56.0f } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        const auto root = home.getChildFile (".config/Qelvox").getChildFile (row.product).getChildFile ("Presets");
        const auto presetFile = [&root] (const char* path)
        { return root.getChildFile (juce::String (path) + ".qel"); };
        ASSERT_TRUE (root.createDirectory().wasOk());
        ASSERT_TRUE (root.getChildFile (row.linkTarget).createDirectory().wasOk());
        ASSERT_TRUE (root.getChildFile (row.linkTarget).createSymbolicLink (root.getChildFile ("User"), true));

        for (const auto& preset : row.presets)
            ASSERT_TRUE (presetFile (preset.placed).replaceWithText (presetText (preset.tubeMix)));

        auto expected = filesBelow (home);

        for (const auto& preset : row.presets)
        {
            expected.erase (realPath (presetFile (preset.placed)));
            expected[realPath (presetFile (preset.expected))] = presetText (preset.tubeMix).toStdString();
        }

        for (int start = 1; start <= 3; ++start)
        {
            SCOPED_TRACE ("start " + juce::String (start));
            const PresetManager presets (processor.parameters, row.product);
            ASSERT_TRUE (presets.getUserFolder().isSymbolicLink());
            EXPECT_EQ (filesBelow (home), expected);
            const auto listed = presets.listPresets();
            const auto factoryFiles = presets.getFactoryFolder().findChildFiles (juce::File::findFiles, false).size();
            EXPECT_EQ (listed.size(), factoryFiles + (int) row.presets.size()) << "each preset listed once: " << listed.joinIntoString (", ");

            for (const auto& preset : row.presets)
            {
                EXPECT_TRUE (listed.contains (preset.expected)) << preset.expected;
                setPlain (ParamIds::tubeMix, 0.0f);
                EXPECT_TRUE (presets.loadPresetFile (presets.resolvePresetFile (preset.expected))) << preset.expected;
                EXPECT_NEAR (plainValue (ParamIds::tubeMix), preset.tubeMix, 1.0e-3f) << preset.expected;
            }
        }
    }
}

TEST_F (LongPresetNames, TheLongestNameThatFitsSavesAndOneCharacterMoreIsRefused)
{
    makeManager();
    const auto userFiles = [this]
    { return manager->getUserFolder().findChildFiles (juce::File::findFiles, false, "*"); };

    // 238 bytes: with ".qel" and the temporary file's "_temp" and eight hex
    // digits, exactly the 255 a file name may have.
    const auto longest = repeated (fourByteCharacter, 59) + "ab";
    ASSERT_EQ (sanitisePresetName (longest), longest);
    EXPECT_TRUE (PresetManager::fitsInAFileName (longest));
    ASSERT_TRUE (manager->saveStateToFile (manager->getUserPresetFile (longest)));
    EXPECT_TRUE (manager->listPresets().contains ("User/" + longest));
    EXPECT_TRUE (manager->loadPresetFile (manager->resolvePresetFile ("User/" + longest)));

    const auto before = userFiles();

    for (const auto& tooLong : {longest + "c", repeated (fourByteCharacter, 60), repeated (fourByteCharacter, 64)})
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
