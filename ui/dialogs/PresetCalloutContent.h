#pragma once

#include "HoverListBox.h"
#include "PresetBrowserEntry.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace QelDialog
{
/** The preset browser's content: folder headers that fold, preset rows with a
    tick on the current one, and the save and delete rows. It lives inside a
    call-out box that owns it; a row action dismisses that box. Folds are kept
    in a map shared with the editor (absent key: expanded), so they survive
    reopening; the map is held jointly, because the box may outlive the editor
    by a message or two. Message thread only. */
class PresetCalloutContent final : public juce::Component,
                                   public juce::ListBoxModel
{
public:
    static constexpr int rowHeight = 28;
    static constexpr int maxVisibleRows = 18;
    static constexpr int inset = 4;
    static constexpr int fadeInMs = 150;
    using FolderMap = std::map<juce::String, bool>;

    PresetCalloutContent (std::vector<PresetBrowserEntry> rows, std::function<void (const juce::String&)> choose,
                          std::function<void()> save, std::function<void()> remove, bool deleteAllowed,
                          std::shared_ptr<FolderMap> expandedFolders);

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    bool isCategoryExpanded (int row) const;
    void toggleCategory (int row);
    void rebuildRows();
    void fitToRows();
    /** The height that shows the visible rows, up to maxVisibleRows of them. */
    int preferredHeight() const noexcept;
    static void drawCurrentMarker (juce::Graphics&, juce::Rectangle<float> area);
    static void drawFolderIcon (juce::Graphics&, juce::Rectangle<float> area, float alpha);

    /** Where showPresetMenu placed the box in its parent, and its width. */
    void setAnchor (juce::Point<int> position, int width);
    /** Puts the enclosing box at these bounds, and again 1 ms and 25 ms later,
        because the box places itself while it settles. A later placement wins
        over the pending repeats of an earlier one. */
    void placeBox (juce::Rectangle<int> bounds);

    std::vector<PresetBrowserEntry> allRows, visibleRows;
    HoverListBox list;

private:
    bool isExpanded (const juce::String& key) const;
    int firstCurrentRow() const;
    void dismissBox();

    std::shared_ptr<FolderMap> expandedFolders;
    std::function<void (const juce::String&)> choose;
    std::function<void()> save, remove;
    bool deleteAllowed;
    int anchorX = -1, anchorY = -1, anchorWidth = 0;
    juce::Rectangle<int> placedBounds;
    bool scrollToCurrentPending = false;
    juce::String pendingScrollHeader;
    bool pendingScroll = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCalloutContent)
};
} // namespace QelDialog
