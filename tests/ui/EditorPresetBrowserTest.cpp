#include "EditorFixture.h"
#include "dialogs/PresetCalloutContent.h"

namespace
{
using EditorPresetBrowser = EditorTest;

QelDialog::PresetCalloutContent* browserContent (Editor& e)
{
    auto* box = e.presetCallout.getComponent();
    return box != nullptr ? dynamic_cast<QelDialog::PresetCalloutContent*> (box->getChildComponent (0)) : nullptr;
}
} // namespace

TEST_F (EditorPresetBrowser, KeyPTogglesTheBrowserWithAReopenBlockAndHeadersFold)
{
    auto& e = ed();
    typeKey ('p');
    pump (60);
    auto* content = browserContent (e);
    ASSERT_NE (content, nullptr);

    // Factory first, "User Presets" always, then the three fixed rows; the active preset carries the tick.
    const auto& rows = content->allRows;
    ASSERT_GE (rows.size(), 5u);
    EXPECT_EQ (rows.front().label, "FACTORY");
    EXPECT_EQ (rows[rows.size() - 4].label, "USER PRESETS");
    EXPECT_EQ (rows[rows.size() - 3].kind, PresetBrowserEntry::separator);
    EXPECT_EQ (rows.back().kind, PresetBrowserEntry::deleteAction);
    const auto current = std::count_if (rows.begin(), rows.end(), [] (const auto& r) { return r.isCurrent; });
    EXPECT_EQ (current, 1);
    const auto expectedHeight = QelDialog::PresetCalloutContent::rowHeight
                                    * juce::jmin (static_cast<int> (content->visibleRows.size()), 18) + 8;
    EXPECT_EQ (e.presetCallout->getHeight(), expectedHeight);
    EXPECT_EQ (e.presetCallout->getWidth(), e.prevPresetButton.getBounds().getUnion (e.nextPresetButton.getBounds()).getWidth());

    // Folding "FACTORY" hides its presets but keeps the header, and the fold outlives the browser.
    const auto before = content->visibleRows.size();
    content->list.scrollToEnsureRowIsOnscreen (0);
    pump (20);
    click (content->list, content->list.getRowPosition (0, true).getCentre());
    pump (20);
    EXPECT_LT (content->visibleRows.size(), before);
    EXPECT_EQ (content->visibleRows.front().label, "FACTORY");
    EXPECT_FALSE (e.expandedPresetFolders.at ("Factory"));

    // P closes it; P at once does not reopen it; later it does, still folded.
    typeKey ('p');
    pump (60);
    EXPECT_EQ (e.presetCallout.getComponent(), nullptr);
    typeKey ('p');
    pump (20);
    EXPECT_EQ (e.presetCallout.getComponent(), nullptr);
    pump (260);
    typeKey ('p');
    pump (60);
    ASSERT_NE (browserContent (e), nullptr);
    EXPECT_EQ (browserContent (e)->visibleRows.front().label, "FACTORY");
    EXPECT_EQ (browserContent (e)->visibleRows[1].label, "USER PRESETS");
    EXPECT_FALSE (e.expandedPresetFolders.at ("Factory"));
}
