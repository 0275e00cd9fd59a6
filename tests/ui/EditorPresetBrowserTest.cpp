#include "EditorFixture.h"
#include "ImageProbe.h"
#include "dialogs/DialogRoutines.h"
#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/PresetCalloutContent.h"
#include "presets/PresetManager.h"

namespace
{
using Content = QelDialog::PresetCalloutContent;
constexpr int rowHeight = Content::rowHeight;

Content* browserContent (Editor& e)
{
    auto* box = e.presetCallout.getComponent();
    return box != nullptr && box->getNumChildComponents() > 0 ? dynamic_cast<Content*> (box->getChildComponent (0))
                                                              : nullptr;
}

int rowOf (const Content& c, const juce::String& label)
{
    for (size_t i = 0; i < c.visibleRows.size(); ++i)
        if (c.visibleRows[i].label == label)
            return static_cast<int> (i);
    return -1;
}

int firstShownRow (Content& c) { return c.list.getViewport()->getViewPositionY() / rowHeight; }

/** One row painted on its own, as the list paints it. */
juce::Image paintRow (Content& c, int row, bool selected)
{
    return ImageProbe::render (300, rowHeight, [&] (juce::Graphics& g)
                               { c.paintListBoxItem (row, g, 300, rowHeight, selected); });
}

int brightPixels (const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto p = image.getPixelAt (x, y); p.getAlpha() > 128 && p.getBrightness() > 0.8f)
                ++count;
    return count;
}

class EditorPresetBrowser : public EditorTest
{
protected:
    Content* content() { return browserContent (ed()); }

    void openBrowser()
    {
        typeKey ('p');
        ASSERT_TRUE (pumpUntil ([&]
                                { return content() != nullptr; }));
        pump (40); // past the box's delayed placements
    }

    bool browserClosed()
    {
        return pumpUntil ([&]
                          { return ed().presetCallout.getComponent() == nullptr; });
    }

    /** Clicks a visible row through the window, scrolling it into view first. */
    void clickRow (int row)
    {
        auto& list = content()->list;
        list.scrollToEnsureRowIsOnscreen (row);
        pump (10);
        click (list, list.getRowPosition (row, true).getCentre());
        pump (40); // past the box's delayed placements after a fold
    }

    /** Preset files copied from the factory default, at paths below the presets root. */
    void addPresets (const juce::StringArray& paths)
    {
        auto& manager = *window.processor.presetManager;
        const auto source = manager.resolvePresetFile ("Factory/Default");
        for (const auto& path : paths)
        {
            const auto target = manager.getPresetsRoot().getChildFile (path + ".qel");
            ASSERT_TRUE (target.getParentDirectory().createDirectory());
            ASSERT_TRUE (source.copyFileTo (target));
        }
        ed().presetCatalogue.scanPresetFiles();
    }

    void fold (std::initializer_list<const char*> folders)
    {
        for (auto* f : folders)
            (*ed().expandedPresetFolders)[f] = false;
    }

    /** A small tree: another folder, a nested user preset, a "user" folder and a loose preset. */
    void addTree() { addPresets ({"Extra/One", "User/Warm", "User/Drums/Kick", "user/Lower", "Loose"}); }
};
} // namespace

TEST_F (EditorPresetBrowser, KeyPTogglesTheBrowserWithAReopenBlockAndHeadersFold)
{
    ManualClock clock;
    auto& e = ed();
    openBrowser();
    auto* c = content();

    // Factory first, "User Presets" always, then the three fixed rows; the active preset carries the tick.
    const auto& rows = c->allRows;
    ASSERT_GE (rows.size(), 5u);
    EXPECT_EQ (rows.front().label, "FACTORY");
    EXPECT_EQ (rows[rows.size() - 4].label, "USER PRESETS");
    EXPECT_EQ (rows[rows.size() - 3].kind, PresetBrowserEntry::separator);
    EXPECT_EQ (rows.back().kind, PresetBrowserEntry::deleteAction);
    const auto current = std::count_if (rows.begin(), rows.end(), [] (const auto& r)
                                        { return r.isCurrent; });
    EXPECT_EQ (current, 1);
    EXPECT_EQ (e.presetCallout->getBounds(), juce::Rectangle<int> (e.prevPresetButton.getX(), e.presetDisplayButton.getBottom() + 6,
                                                                   e.prevPresetButton.getBounds().getUnion (e.nextPresetButton.getBounds()).getWidth(),
                                                                   512));

    // The window has the focus, so the box stays open past its own foreground check.
    pump (400);
    ASSERT_EQ (content(), c);

    // Folding "FACTORY" hides its presets but keeps the header, and the fold outlives the browser.
    const auto before = c->visibleRows.size();
    clickRow (0);
    EXPECT_LT (c->visibleRows.size(), before);
    EXPECT_EQ (c->visibleRows.front().label, "FACTORY");
    EXPECT_FALSE (e.expandedPresetFolders->at ("Factory"));

    // P closes it; P within 220 ms does not reopen it; at 220 ms it does, still folded.
    typeKey ('p');
    ASSERT_TRUE (browserClosed());
    clock.advance (219);
    typeKey ('p');
    pump (20);
    EXPECT_EQ (e.presetCallout.getComponent(), nullptr);
    clock.advance (1);
    openBrowser();
    EXPECT_EQ (content()->visibleRows.front().label, "FACTORY");
    EXPECT_EQ (content()->visibleRows[1].label, "USER PRESETS");
}

TEST_F (EditorPresetBrowser, TheDisplayOpensItAndEachCallOutClosesTheOther)
{
    ManualClock clock;
    auto& e = ed();

    // A click on the display opens the browser; the next click there only closes it.
    click (e.presetDisplayButton);
    ASSERT_TRUE (pumpUntil ([&]
                            { return content() != nullptr; }));
    pump (40);
    click (e.presetDisplayButton);
    ASSERT_TRUE (browserClosed());
    pump (50);
    EXPECT_EQ (e.presetCallout.getComponent(), nullptr);
    EXPECT_TRUE (e.isPresetMenuReopenBlocked());
    EXPECT_FALSE (e.presetDisplayButton.getProperties()["menuHoverLock"]);

    // The A/B popup closes the browser, and the browser the A/B popup.
    clock.advance (220);
    openBrowser();
    e.showStatePopup (0, e.slotAButton);
    ASSERT_TRUE (browserClosed());
    ASSERT_NE (e.statePopupCallout.getComponent(), nullptr);
    juce::Component::SafePointer<juce::CallOutBox> popup (e.statePopupCallout.getComponent());
    typeKey ('p');
    ASSERT_TRUE (pumpUntil ([&]
                            { return content() != nullptr && popup == nullptr; }));
    EXPECT_EQ (e.statePopupCallout.getComponent(), nullptr);
}

TEST_F (EditorPresetBrowser, ReopenBlockLastsItsOwn220MsAcrossTheCountersWrap)
{
    ManualClock clock;
    auto& e = ed();

    // No block was ever set, with the counter far past half its range.
    clock.set (0x90000000u);
    e.presetMenuReopenBlockedUntil = 0;
    EXPECT_FALSE (e.isPresetMenuReopenBlocked());

    for (const juce::uint32 start : {1000u, 0xFFFFFFFFu - 100u, 0x90000000u})
    {
        SCOPED_TRACE (start);
        clock.set (start);
        e.blockPresetMenuReopen();
        EXPECT_TRUE (e.isPresetMenuReopenBlocked());
        clock.advance (219);
        EXPECT_TRUE (e.isPresetMenuReopenBlocked());
        clock.advance (1);
        EXPECT_FALSE (e.isPresetMenuReopenBlocked());
    }
}

TEST_F (EditorPresetBrowser, RowsComeFromTheCatalogueAndTheHeightFollowsTheVisibleRows)
{
    addTree();

    // Every user folder, whatever its letter case, and the loose preset sit under "USER PRESETS", each once.
    fold ({"Factory"});
    openBrowser();
    std::vector<juce::String> labels, paths;
    for (const auto& r : content()->visibleRows)
    {
        labels.push_back (r.label);
        paths.push_back (r.name);
    }
    EXPECT_EQ (labels, (std::vector<juce::String>{"FACTORY", "EXTRA", "One", "USER PRESETS", "Kick", "Warm", "Lower", "Loose", "", "", ""}));
    EXPECT_EQ (paths[4], "User/Drums/Kick");
    EXPECT_EQ (paths[6], "user/Lower");
    ed().presetCallout->dismiss();
    ASSERT_TRUE (browserClosed());

    struct Case
    {
        std::initializer_list<const char*> folded;
        int rows, height;
        bool scrolls;
    };
    for (const auto& t : {Case{{}, 32, 512, true},
                          Case{{"Factory"}, 11, 316, false},
                          Case{{"Factory", "Extra"}, 10, 288, false},
                          Case{{"Factory", "User Presets"}, 7, 204, false}})
    {
        SCOPED_TRACE (t.rows);
        ed().expandedPresetFolders->clear();
        fold (t.folded);
        openBrowser();
        EXPECT_EQ (static_cast<int> (content()->visibleRows.size()), t.rows);
        EXPECT_EQ (ed().presetCallout->getHeight(), t.height);
        EXPECT_EQ (content()->getHeight(), t.height);
        EXPECT_EQ (content()->list.getViewport()->canScrollVertically(), t.scrolls);
        ed().presetCallout->dismiss();
        ASSERT_TRUE (browserClosed());
    }
}

TEST_F (EditorPresetBrowser, TheCurrentPresetOpensAsTheSecondRowAndDecidesTheDeleteRow)
{
    addTree();
    struct Case
    {
        const char* active;
        std::initializer_list<const char*> folded;
        const char* currentLabel;
        const char* firstShown;
        bool deleteAllowed;
    };
    for (const auto& t : {Case{"Factory/Default", {}, "Default", "Crunchy", false},
                          Case{"factory/OLD RADIO", {}, "Old Radio", "Mix Bus Magic", false},
                          Case{"Factory/666", {}, "666", "FACTORY", false},
                          Case{"User/Warm", {"Factory"}, "Warm", "FACTORY", true}})
    {
        SCOPED_TRACE (t.active);
        window.processor.setActiveSlotPresetPath (t.active);
        ed().expandedPresetFolders->clear();
        fold (t.folded);
        openBrowser();
        auto& c = *content();

        std::vector<juce::String> current;
        for (const auto& r : c.allRows)
            if (r.isCurrent)
                current.push_back (r.label);
        EXPECT_EQ (current, std::vector<juce::String>{t.currentLabel});
        EXPECT_EQ (c.visibleRows[static_cast<size_t> (firstShownRow (c))].label, t.firstShown);

        // The delete row is dimmed and never drawn pressed while a factory preset is active.
        const auto deleteRow = static_cast<int> (c.visibleRows.size()) - 1;
        EXPECT_EQ (brightPixels (paintRow (c, deleteRow, false)) > 0, t.deleteAllowed);
        EXPECT_EQ (paintRow (c, deleteRow, true).getPixelAt (250, rowHeight / 2).getAlpha() > 0, t.deleteAllowed);

        ed().presetCallout->dismiss();
        ASSERT_TRUE (browserClosed());
    }
}

TEST_F (EditorPresetBrowser, HoverAndRowClicksThroughTheWindow)
{
    auto& e = ed();
    addTree();
    openBrowser();
    auto* c = content();
    auto& list = c->list;

    // The row under the mouse is remembered and drawn in the hover grey; leaving the list forgets it.
    const auto drumBus = rowOf (*c, "Drum Bus");
    list.scrollToEnsureRowIsOnscreen (drumBus);
    pump (10);
    mouseMove (list, list.getRowPosition (drumBus, true).getCentre());
    EXPECT_EQ (list.hoveredRow, drumBus);
    const auto hover = paintRow (*c, drumBus, false).getPixelAt (250, rowHeight / 2);
    EXPECT_EQ (hover.getAlpha(), 217);
    EXPECT_NEAR (hover.getRed(), 0x8E, 1); // premultiplied on the way into the image
    EXPECT_EQ (paintRow (*c, rowOf (*c, "Crunchy"), false).getPixelAt (250, rowHeight / 2).getAlpha(), 0);
    mouseMove (list, list.getRowPosition (rowOf (*c, "Crunchy"), true).getCentre());
    EXPECT_EQ (list.hoveredRow, rowOf (*c, "Crunchy"));
    mouseMove (e, {20, e.getHeight() - 20});
    EXPECT_EQ (list.hoveredRow, -1);

    // A preset row loads that preset and closes the browser.
    clickRow (drumBus);
    ASSERT_TRUE (browserClosed());
    EXPECT_EQ (window.processor.getSlotPresetPath (0), "Factory/Drum Bus");
    EXPECT_EQ (e.presetDisplayButton.getButtonText(), " Drum Bus ");

    // With a factory preset active the delete row only closes the browser.
    openBrowser();
    clickRow (static_cast<int> (content()->visibleRows.size()) - 1);
    ASSERT_TRUE (browserClosed());
    EXPECT_EQ (e.openDialogCount.load(), 0);

    // The save row closes the browser and asks for a name.
    openBrowser();
    clickRow (static_cast<int> (content()->visibleRows.size()) - 2);
    ASSERT_TRUE (browserClosed());
    auto* host = dynamic_cast<QelDialog::EmbeddedDialogHost*> (e.topDialog.getComponent());
    auto* nameCard = host != nullptr ? dynamic_cast<QelDialog::PresetNameContent*> (host->content) : nullptr;
    ASSERT_NE (nameCard, nullptr);
    click (nameCard->cancelButton);
    ASSERT_TRUE (pumpUntil ([&]
                            { return e.openDialogCount.load() == 0; }));

    // With a user preset active the delete row asks before deleting.
    e.loadPresetByName ("User/Warm");
    openBrowser();
    clickRow (static_cast<int> (content()->visibleRows.size()) - 1);
    ASSERT_TRUE (browserClosed());
    auto* confirm = dynamic_cast<QelDialog::EmbeddedDialogHost*> (e.topDialog.getComponent());
    ASSERT_NE (confirm, nullptr);
    EXPECT_EQ (dynamic_cast<QelDialog::ConfirmContent*> (confirm->content)->titleLabel.getText(), "Delete Preset");
    pressKey (juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpUntil ([&]
                            { return e.openDialogCount.load() == 0; }));
    EXPECT_TRUE (window.processor.presetManager->getUserFolder().getChildFile ("Warm.qel").existsAsFile());
}

TEST_F (EditorPresetBrowser, FoldingBringsTheToggledHeaderToTheTopWithNothingSelected)
{
    juce::StringArray paths{"Extra/One"};
    for (int i = 1; i <= 20; ++i)
        paths.add ("User/P" + juce::String (i));
    addPresets (paths);
    fold ({"Factory", "Extra"});
    openBrowser();
    auto* c = content();
    ASSERT_EQ (firstShownRow (*c), 0);
    ASSERT_EQ (rowOf (*c, "EXTRA"), 1);

    struct Step
    {
        const char* header;
        bool expandedAfter;
        int rowsAfter, firstShownAfter;
    };
    for (const auto& s : {Step{"EXTRA", true, 27, 1},         // unfolded: the header moves up to the top
                          Step{"USER PRESETS", false, 7, 0},  // folded: too few rows left to scroll at all
                          Step{"USER PRESETS", true, 27, 3}}) // unfolded again: back to the top
    {
        SCOPED_TRACE (s.header);
        clickRow (rowOf (*c, s.header));
        EXPECT_EQ (c->isCategoryExpanded (rowOf (*c, s.header)), s.expandedAfter);
        EXPECT_EQ (static_cast<int> (c->visibleRows.size()), s.rowsAfter);
        EXPECT_EQ (firstShownRow (*c), s.firstShownAfter);
        EXPECT_EQ (c->list.getNumSelectedRows(), 0);
        EXPECT_EQ (ed().presetCallout->getHeight(), rowHeight * juce::jmin (s.rowsAfter, 18) + 8);
    }
}

// The box fades in through the desktop's animator, which also carries it to
// the bounds it had when the fade began: a fold during the fade must keep the
// box at the folded size once the fade is over.
TEST_F (EditorPresetBrowser, AFoldDuringTheFadeInKeepsTheFoldedSize)
{
    openBrowser();
    auto* c = content();
    ASSERT_EQ (ed().presetCallout->getHeight(), rowHeight * Content::maxVisibleRows + 8);
    clickRow (rowOf (*c, "FACTORY"));
    ASSERT_LT (static_cast<int> (c->visibleRows.size()), Content::maxVisibleRows);
    pump (250); // past the fade
    EXPECT_EQ (ed().presetCallout->getHeight(), rowHeight * static_cast<int> (c->visibleRows.size()) + 8);
    EXPECT_EQ (c->getHeight(), ed().presetCallout->getHeight());
}

// The box outlives the editor until its dismiss message arrives: the editor must
// not be called back from it, and the browser's content must hold nothing of it.
TEST_F (EditorPresetBrowser, ClosingTheEditorWithACallOutOrDialogOpenIsClean)
{
    struct Case
    {
        const char* name;
        std::function<void (Editor&)> open;
    };
    const Case cases[] = {
        {"browser open", [&] (Editor&)
         { typeKey ('p'); }},
        {"browser dismissed by a dialog, not yet gone",
         [&] (Editor& e)
         {
             typeKey ('p');
             QelDialog::showConfirmDialog (&e, "Title", "Message", "OK", "Cancel", [] (int) {});
         }},
        {"state popup open", [&] (Editor& e)
         { rightClick (e.slotAButton); }},
        {"state popup replaced by the browser",
         [&] (Editor& e)
         {
             rightClick (e.slotBButton);
             typeKey ('p');
         }},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE (t.name);
        EditorWindow w;
        showInWindow (w.wrapper, {100, 100});
        auto& e = *w.editor;
        t.open (e);

        std::vector<juce::Component::SafePointer<juce::Component>> boxes;
        for (auto* child : e.getChildren())
            if (dynamic_cast<juce::CallOutBox*> (child) != nullptr)
                boxes.emplace_back (child);
        ASSERT_FALSE (boxes.empty());
        juce::Component::SafePointer<Content> browser (browserContent (e));

        w.close();
        if (browser != nullptr)
            browser->toggleCategory (0); // reaches the folds it shares with the gone editor
        EXPECT_TRUE (pumpUntil ([&]
                                { return std::all_of (boxes.begin(), boxes.end(), [] (const auto& b)
                                                      { return b == nullptr; }); }));
    }
}

// However the user folder is set up, its presets list, step, save and delete
// as in a plain folder, each listed once: a link back to the presets root or
// above it never lists the factory or the root's presets a second time.
TEST_F (EditorPresetBrowser, AUserFolderOfEveryKindListsStepsSavesAndDeletesItsPresets)
{
    auto& manager = *window.processor.presetManager;
    const auto root = manager.getPresetsRoot();
    const auto userFolder = manager.getUserFolder();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    juce::StringArray factory;
    for (const auto& file : manager.getFactoryFolder().findChildFiles (juce::File::findFiles, false, "*.qel"))
        factory.add ("Factory/" + file.getFileNameWithoutExtension());
    const auto listedWith = [&] (juce::StringArray user)
    {
        user.addArray (factory);
        user.sort (true);
        return user;
    };

    struct Kind
    {
        const char* name;
        juce::File linkTarget; // none: a plain folder
    };
    const Kind kinds[] = {{"a plain folder", {}},
                          {"a link to a folder elsewhere", home.getChildFile ("Synced/My Presets")},
                          {"a link to the presets root", root},
                          {"a link to the folder above the root", root.getParentDirectory()}};

    // The browser's preset rows: every path (sorted), and the ticked ones.
    const auto browserRows = [&]
    {
        openBrowser();
        juce::StringArray paths, ticked;
        for (const auto& r : content()->allRows)
            if (r.kind == PresetBrowserEntry::preset)
            {
                paths.add (r.name);
                if (r.isCurrent)
                    ticked.add (r.name);
            }
        paths.sort (true);
        return std::make_pair (paths, ticked);
    };
    const auto activePath = [&]
    { return window.processor.getSlotPresetPath (0); };

    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        ASSERT_TRUE (userFolder.deleteRecursively());
        const bool linked = kind.linkTarget != juce::File();
        const auto presetsFolder = linked ? kind.linkTarget : userFolder;
        ASSERT_TRUE (presetsFolder.createDirectory());
        if (linked)
        {
            ASSERT_TRUE (kind.linkTarget.createSymbolicLink (userFolder, true));
        }
        for (auto* name : {"Mine", "Zed"})
            ASSERT_TRUE (manager.resolvePresetFile ("Factory/Default").copyFileTo (presetsFolder.getChildFile (name + juce::String (".qel"))));
        ed().presetCatalogue.scanPresetFiles();
        ed().loadPresetByName ("User/Mine");
        ASSERT_EQ (activePath(), "User/Mine");

        EXPECT_EQ (browserRows(), std::make_pair (listedWith ({"User/Mine", "User/Zed"}), juce::StringArray ({"User/Mine"})));
        ed().presetCallout->dismiss();
        ASSERT_TRUE (browserClosed());

        click (ed().nextPresetButton);
        EXPECT_EQ (activePath(), "User/Zed");
        click (ed().prevPresetButton);
        EXPECT_EQ (activePath(), "User/Mine");

        // Saved through the browser's save row, the new preset is listed and ticked.
        openBrowser();
        clickRow (static_cast<int> (content()->visibleRows.size()) - 2);
        ASSERT_TRUE (browserClosed());
        auto* host = dynamic_cast<QelDialog::EmbeddedDialogHost*> (ed().topDialog.getComponent());
        auto* nameCard = host != nullptr ? dynamic_cast<QelDialog::PresetNameContent*> (host->content) : nullptr;
        ASSERT_NE (nameCard, nullptr);
        nameCard->textField.selectAll();
        for (auto c : juce::String ("New"))
            pressKey (juce::KeyPress (c, {}, c));
        pressKey (juce::KeyPress::returnKey);
        pump (20);
        EXPECT_TRUE (presetsFolder.getChildFile ("New.qel").existsAsFile());
        EXPECT_EQ (activePath(), "User/New");
        EXPECT_EQ (browserRows(), std::make_pair (listedWith ({"User/Mine", "User/New", "User/Zed"}), juce::StringArray ({"User/New"})));

        // Deleted through the browser's delete row, it is gone from the list.
        clickRow (static_cast<int> (content()->visibleRows.size()) - 1);
        ASSERT_TRUE (browserClosed());
        pressKey (juce::KeyPress::returnKey);
        pump (20);
        EXPECT_FALSE (presetsFolder.getChildFile ("New.qel").exists());
        EXPECT_EQ (activePath(), "Factory/Default");
        EXPECT_EQ (browserRows(), std::make_pair (listedWith ({"User/Mine", "User/Zed"}), juce::StringArray ({"Factory/Default"})));
        ed().presetCallout->dismiss();
        ASSERT_TRUE (browserClosed());

        for (auto* name : {"Mine", "Zed"})
            ASSERT_TRUE (presetsFolder.getChildFile (name + juce::String (".qel")).deleteFile());
    }
}
