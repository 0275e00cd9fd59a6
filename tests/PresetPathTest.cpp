/*
 * Tests how typed preset paths resolve to files under the presets root, on a real tree in the
 * fixture's per-test home. A refused path comes back as an empty File. It covers links that lead
 * outside the tree and malformed UTF-8 text, which must be refused. It also checks that listing
 * returns every .qel file sorted by name without regard to case, and that each listed path
 * resolves back to an existing file.
 */
#include "presets/PathContainment.h"
#include "text/Utf8Validation.h"
#include "PresetStoreFixture.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace
{
// SetUp builds the manager and caches its root, so every test here can write files and compare
// paths relative to that root.
class PresetPathTest : public PresetStoreTest
{
protected:
    void SetUp() override
    {
        PresetStoreTest::SetUp();
        makeManager();
        root = manager->getPresetsRoot();
    }

    // Creates the parent folder first, so nested paths such as User/Sub/deep.qel can be written.
    // The write result is checked but not fatal.
    juce::File writeFile (const juce::String& relativePath, const juce::String& content = "x")
    {
        auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (content));
        return file;
    }

    // Turns a refusal (empty path) into "<refused>" and normalises separators to '/', so each
    // table row compares a single string on any platform.
    juce::String resolved (const juce::String& presetPath) const
    {
        const auto file = manager->resolvePresetFile (presetPath);

        if (file.getFullPathName().isEmpty())
            return "<refused>";

        return file.getRelativePathFrom (root).replaceCharacter ('\\', '/');
    }

    juce::File root;
};

struct PathCase
{
    const char* typed;
    const char* expected; // relative to the presets root, or "<refused>"
};

TEST_F (PresetPathTest, ResolvesTypedPathsInsideTheTree)
{
    writeFile ("User/foo.qel");
    writeFile ("User/My Preset.qel");

    // Backslashes and repeated or leading slashes act as one separator, spaces around the name and
    // before .qel are trimmed, and the extension is added or lowercased. A bare name is found
    // under User when that file exists, else taken at the root. "~" is not expanded. Any ".." or
    // dots-only segment, a drive letter or a colon is refused.
    const PathCase cases[] = {
        { "Factory/Default", "Factory/Default.qel" },
        { "\\Factory\\Default.qel ", "Factory/Default.qel" },
        { "Factory//Default", "Factory/Default.qel" },
        { "//Factory///Default.QEL", "Factory/Default.qel" },
        { "  Factory/Default .qel", "Factory/Default.qel" },
        { "User/foo", "User/foo.qel" },
        { "user/foo", "user/foo.qel" }, // a different folder on a case-sensitive file system
        { "My Preset.QEL", "User/My Preset.qel" },
        { "foo", "User/foo.qel" },
        { "Missing", "Missing.qel" },
        { "/etc/passwd", "etc/passwd.qel" },
        { "\\\\server\\share\\x", "server/share/x.qel" },
        { "~", "~.qel" },
        { "~root", "~root.qel" },
        { "~root/.bashrc", "~root/.bashrc.qel" },
        { "Factory/", "Factory/.qel" },
        { "", "<refused>" },
        { "   ", "<refused>" },
        { ".qel", "<refused>" },
        { "../x", "<refused>" },
        { "..\\..\\x", "<refused>" },
        { "Factory/../../x", "<refused>" },
        { "a..b", "a..b.qel" },
        { "User/Intro..Verse", "User/Intro..Verse.qel" },
        { "User/...", "<refused>" },
        { "User/. ./x", "<refused>" },
        { "C:x", "<refused>" },
        { "C:\\Windows\\win", "<refused>" },
        { "User/foo.qel:stream", "<refused>" },
    };

    // The typed text is quoted in the failure message, so spaces and empty input stay visible.
    for (const auto& c : cases)
        EXPECT_EQ (resolved (c.typed), juce::String (c.expected)) << "typed: '" << c.typed << "'";
}

TEST_F (PresetPathTest, PlainNameLooksInTheUserFolderFirstThenTheRoot)
{
    // With no User/Default.qel present, the bare name falls back to the root even though no file
    // exists there.
    EXPECT_EQ (resolved ("Default"), "Default.qel");

    writeFile ("User/Default.qel");
    EXPECT_EQ (resolved ("Default"), "User/Default.qel");
    EXPECT_EQ (resolved ("Factory/Default"), "Factory/Default.qel");

    // A folder of that name in the user folder is not a preset.
    root.getChildFile ("User/Folder.qel").createDirectory();
    // The user-folder lookup counts only files, so a folder named Folder.qel is skipped.
    EXPECT_EQ (resolved ("Folder"), "Folder.qel");
}

TEST_F (PresetPathTest, HostileTextNeverResolvesOutsideTheTree)
{
    // The folder is under the test home but outside the presets root, so reaching it means
    // escaping the tree.
    const auto outside = home.getChildFile ("outside");
    outside.createDirectory();
    const auto secret = outside.getChildFile ("secret.qel");
    ASSERT_TRUE (secret.replaceWithText ("secret"));

    // The links point to a file and a folder outside the tree, to "/", to the root's parent via a
    // relative "..", and to themselves in a loop.
    ASSERT_TRUE (secret.createSymbolicLink (root.getChildFile ("User/evil.qel"), true));
    ASSERT_TRUE (outside.createSymbolicLink (root.getChildFile ("User/outdir"), true));
    ASSERT_TRUE (juce::File::createSymbolicLink (root.getChildFile ("Factory/rootlink"), "/", true));
    ASSERT_TRUE (juce::File::createSymbolicLink (root.getChildFile ("up"), "..", true));
    ASSERT_TRUE (juce::File::createSymbolicLink (root.getChildFile ("User/loop.qel"), "loop.qel", true));

    // Each of these leads out of the tree only through a link.
    const char* escapingThroughLinks[] = {
        "User/evil", "User/outdir/secret", "Factory/rootlink/etc/passwd", "up/x", "up/Presets",
    };

    // These paths look as if they stay inside the tree, so a refusal shows the resolver checks
    // where a link really leads.
    for (const auto* typed : escapingThroughLinks)
        EXPECT_EQ (resolved (typed), "<refused>") << typed;

    // These may resolve or be refused. Any file they give must pass both the lexical child check
    // and isInsideFolder. They include very long, deeply nested and look-alike Unicode paths.
    const juce::String hostile[] = {
        "../x", "/etc/passwd", "C:x", "..\\..\\x", "Factory/../../x", "./../x", "Factory/./../../x", "..", "/..",
        "/../../../../etc/passwd", "\\..\\x", "....//x", ". ./x", "evil", "outdir/secret", "loop", "User/loop",
        "up/Presets/User/foo", "~/x", "~root/x", "x\x01y", "\x7f", "Factory/x%00", "\t\n..\n", "a/b\\..\\..\\c",
        juce::String::repeatedString ("a/", 50000) + "x",
        juce::String::repeatedString ("x", 300),
        juce::String::repeatedString ("../", 1000) + "etc/passwd",
        juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa4\xe2\x80\xa4/x")),     // one-dot leaders
        juce::String (juce::CharPointer_UTF8 ("\xef\xbc\x8e\xef\xbc\x8e\xef\xbc\x8fx")), // full-width dots and solidus
    };

    for (const auto& typed : hostile)
    {
        const auto file = manager->resolvePresetFile (typed);

        if (file.getFullPathName().isNotEmpty())
        {
            EXPECT_TRUE (file.isAChildOf (root)) << typed.substring (0, 80);
            EXPECT_TRUE (isInsideFolder (file, root)) << typed.substring (0, 80);
        }
    }

    // Resolving never writes, so the outside file still holds its original text.
    EXPECT_EQ (secret.loadFileAsString(), "secret");
}

// The framework accepts some malformed UTF-8 into a juce::String; its path
// helpers then misbehave, so such text must be refused before use.
TEST_F (PresetPathTest, MalformedTextIsRefused)
{
    // Each byte string holds a multi-byte UTF-8 lead byte without valid continuation bytes after
    // it. The resolver and the name cleaner must both refuse it.
    for (const std::string& bytes : { "Factory" + std::string (95, '\xd0') + "f/Default", std::string ("User/x\xc3("),
                                      std::string ("\xe1" "AAFactory/x") })
    {
        const auto text = juce::String::createStringFromData (bytes.data(), (int) bytes.size());
        EXPECT_EQ (manager->resolvePresetFile (text), juce::File()) << bytes;
        EXPECT_EQ (sanitisePresetName (text), juce::String()) << bytes;
    }
}

// The bad names are created with fopen on raw bytes, because the framework's path helpers cannot
// be relied on for such text.
TEST_F (PresetPathTest, FilesWithMalformedNamesAreNeitherListedNorMoved)
{
    writeFile ("User/Good.qel");
    const auto rootPath = root.getFullPathName().toStdString();
    const std::string userBad = rootPath + "/User/bad\xd0.qel";
    const std::string looseBad = rootPath + "/Loose\xd0\xd0.qel";

    for (const auto& path : { userBad, looseBad })
    {
        auto* handle = std::fopen (path.c_str(), "w");
        ASSERT_NE (handle, nullptr);
        std::fclose (handle);
    }

    const auto paths = manager->listPresets();
    EXPECT_TRUE (paths.contains ("User/Good"));
    for (const auto& path : paths)
        EXPECT_TRUE (isWellFormedUtf8 (path) && ! path.startsWith ("User/bad")) << path;

    manager->migrateLoosePresets();
    // Still existing afterwards means the migration left the malformed loose file where it was.
    EXPECT_EQ (::access (looseBad.c_str(), F_OK), 0);
}

// Listing recurses into subfolders and includes hidden files. It excludes folders named .qel,
// other extensions, and a link leading outside the tree. The count 26 is the factory files plus
// the 5 user files, so there are 21 factory files.
TEST_F (PresetPathTest, ListsEveryPresetFileSortedWithoutRegardToCase)
{
    installFactoryFiles();
    writeFile ("User/zeta.qel");
    writeFile ("User/Alpha.qel");
    writeFile ("User/UPPER.QEL");
    writeFile ("User/.hidden.qel");
    writeFile ("User/Sub/deep.qel");
    writeFile ("User/notes.txt");
    writeFile ("User/archive.qel.bak");
    root.getChildFile ("User/folder.qel").createDirectory();
    const auto outside = home.getChildFile ("outside.qel");
    ASSERT_TRUE (outside.replaceWithText ("x"));
    ASSERT_TRUE (outside.createSymbolicLink (root.getChildFile ("User/link-out.qel"), true));

    const auto paths = manager->listPresets();

    juce::StringArray expected;
    for (const auto& name : PresetManager::factoryPresetFileNames())
        expected.add ("Factory/" + name.dropLastCharacters (4));
    expected.addArray (juce::StringArray { "User/zeta", "User/Alpha", "User/UPPER", "User/.hidden", "User/Sub/deep" });
    // sort(true) ignores case, so "User/Alpha" sorts before "User/UPPER" and "User/zeta".
    expected.sort (true);

    EXPECT_EQ (paths, expected);
    EXPECT_TRUE (paths.contains ("Factory/Default"));
    EXPECT_EQ (paths.size(), 26);

    // Checks the ordering pair by pair as well, so a listing sorted some other way would fail here
    // even if the expected list were wrong.
    for (int i = 1; i < paths.size(); ++i)
        EXPECT_LE (paths[i - 1].compareIgnoreCase (paths[i]), 0) << paths[i - 1] << " / " << paths[i];
}

TEST_F (PresetPathTest, ListedPathsResolveToTheirFiles)
{
    installFactoryFiles();
    writeFile ("User/Bass.qel");
    writeFile ("User/Sub/Deep.qel");

    // Round trip: every path the listing returns must resolve to an existing file, including one
    // in a subfolder.
    for (const auto& path : manager->listPresets())
        EXPECT_TRUE (manager->resolvePresetFile (path).existsAsFile()) << path;
}
} // namespace
