/*
 * Shows the preset browser as a list inside a call-out box. It holds folder headers that fold
 * their presets, preset rows, separators, and save and delete actions. allRows keeps every row,
 * and rebuildRows filters it into visibleRows through the shared expandedFolders map, then resizes
 * the content and re-places the enclosing box. The list uses this content as its model, so
 * painting and clicks index visibleRows. Preset and action clicks call the supplied callbacks and
 * dismiss the box; header clicks toggle a fold and scroll that header to the top.
 */
#include "PresetCalloutContent.h"

#include "lookandfeel/EmbeddedFonts.h"
#include "widgets/PanelPainter.h"
#include "widgets/PanelStyle.h"

#include <optional>

namespace QelDialog
{
namespace
{
// This colour fills the current preset and a selected pressable action, and it greys the
// disallowed delete text.
const juce::Colour pressedColour (0xFF1C1C1C);
const juce::Colour hoverColour = juce::Colour (0xFF8E8E8E).withAlpha (static_cast<juce::uint8> (217));
constexpr float panelCornerRadius = 12.0f;
constexpr float rowCornerRadius = 12.0f;

// Returns null while the content is not inside a CallOutBox; fitToRows then only sizes the content
// itself.
juce::CallOutBox* enclosingBox (juce::Component& c) { return c.findParentComponentOfClass<juce::CallOutBox>(); }

void drawRowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.drawText (text, area, juce::Justification::centredLeft, true);
}
} // namespace

// A null folders map is replaced by a fresh one. A map passed in is shared, so folds made here
// show in every other holder of it.
PresetCalloutContent::PresetCalloutContent (std::vector<PresetBrowserEntry> rows, std::function<void (const juce::String&)> chooseCallback,
                                            std::function<void()> saveCallback, std::function<void()> removeCallback,
                                            bool allowDelete, std::shared_ptr<FolderMap> folders)
    : visibleRows (std::move (rows)),
      list ("PresetList", this),
      expandedFolders (folders != nullptr ? std::move (folders) : std::make_shared<FolderMap>()),
      choose (std::move (chooseCallback)),
      save (std::move (saveCallback)),
      remove (std::move (removeCallback)),
      deleteAllowed (allowDelete)
{
    allRows = visibleRows;

    setOpaque (false);
    list.setRowHeight (rowHeight);
    // Vertical scroll steps move by exactly one row.
    list.getViewport()->setSingleStepSizes (20, rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    auto& bar = list.getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha (static_cast<juce::uint8> (128)));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xFF383838));
    addAndMakeVisible (list);

    // emplace leaves existing entries alone, so folders already folded in a shared map stay
    // folded; only unseen headers start expanded.
    for (const auto& row : allRows)
        if (row.kind == PresetBrowserEntry::header)
            expandedFolders->emplace (row.folderKey(), true);

    rebuildRows();

    // The scroll to the current row waits for resized, where the list first gets its bounds.
    if (const auto current = firstCurrentRow(); current >= 0)
    {
        list.selectRow (current, true, true);
        scrollToCurrentPending = true;
    }
    setWantsKeyboardFocus (true);
}

// fitToRows uses a non-negative position as the box's top-left corner and a positive width as the
// content width.
void PresetCalloutContent::setAnchor (juce::Point<int> position, int width)
{
    anchorX = position.x;
    anchorY = position.y;
    anchorWidth = width;
}

void PresetCalloutContent::paint (juce::Graphics& g)
{
    auto style = tintedPanelStyle (panelGreyColour());
    style.cornerRadius = panelCornerRadius;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    list.setBounds (inset, inset, juce::jmax (0, getWidth() - 2 * inset), juce::jmax (0, getHeight() - 2 * inset));

    if (! scrollToCurrentPending)
        return;
    scrollToCurrentPending = false;
    const auto current = firstCurrentRow();
    if (current < 0)
        return;
    list.selectRow (current, true, true);
    auto* viewport = list.getViewport();
    // Keeps one row above the current one in view: with the current row at 5, the view starts at
    // the top of row 4, and row 0 stays at 0.
    viewport->setViewPosition (viewport->getViewPositionX(), juce::jmax (current - 1, 0) * rowHeight);
}

int PresetCalloutContent::getNumRows() { return static_cast<int> (visibleRows.size()); }

void PresetCalloutContent::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (rowNumber, visibleRows.size()))
        return;
    const auto& row = visibleRows[static_cast<size_t> (rowNumber)];
    const bool action = row.kind == PresetBrowserEntry::saveAction || row.kind == PresetBrowserEntry::deleteAction;
    // The delete action counts as pressable only when deletion is allowed, so otherwise it gets no
    // selected fill.
    const bool pressable = row.kind == PresetBrowserEntry::saveAction || (row.kind == PresetBrowserEntry::deleteAction && deleteAllowed);

    std::optional<juce::Colour> background;
    // The current preset always wins, then a selected pressable action, then hover over presets
    // and actions; headers and separators never get a fill.
    if (row.kind == PresetBrowserEntry::preset && row.isCurrent)
        background = pressedColour;
    else if (pressable && selected)
        background = pressedColour;
    else if ((row.kind == PresetBrowserEntry::preset || action) && rowNumber == list.hoveredRow)
        background = hoverColour;
    if (background.has_value())
    {
        g.setColour (*background);
        g.fillRoundedRectangle (juce::Rectangle<float> (4.0f, 2.0f, static_cast<float> (juce::jmax (width - 8, 0)),
                                                        static_cast<float> (juce::jmax (height - 4, 0))),
                                rowCornerRadius);
    }

    // Text is laid out 20 pixels narrower than the row, leaving room for the margins.
    const auto w = juce::jmax (width - 20, 0);
    g.setColour (juce::Colours::white);
    switch (row.kind)
    {
        case PresetBrowserEntry::header:
        {
            g.setFont (juce::Font (montserratBoldFont (18.0f)));
            // Keeps 26 pixels at the right for the folder icon; jmin stops the width from going
            // negative on narrow rows.
            drawRowText (g, row.label, { 10, 0, w - juce::jmin (w, 26), height });
            const auto expanded = isExpanded (row.folderKey());
            // A folded folder draws its icon at half the brightness (0.45 alpha against 0.9).
            drawFolderIcon (g, juce::Rectangle<int> (w - 10, 6, 20, juce::jmax (height - 12, 0)).toFloat(), expanded ? 0.9f : 0.45f);
            break;
        }
        case PresetBrowserEntry::preset:
            g.setFont (juce::Font (montserratFontWithFallback (17.0f)));
            if (row.isCurrent)
            {
                const auto m = juce::jmin (16, w);
                drawCurrentMarker (g, juce::Rectangle<int> (12, 6, juce::jmax (m - 4, 0), juce::jmax (height - 12, 0)).toFloat());
                // The marker takes up to 16 pixels before the label; a narrow row shrinks the
                // marker, never below zero.
                drawRowText (g, "  " + row.label, { m + 10, 0, w - m, height });
            }
            else
            {
                // The leading spaces push plain labels toward where a marked label starts.
                drawRowText (g, "       " + row.label, { 10, 0, w, height });
            }
            break;
        case PresetBrowserEntry::separator:
            g.setColour (juce::Colours::black);
            g.drawLine (8.0f, static_cast<float> (height / 2), static_cast<float> (width - 8), static_cast<float> (height / 2), 1.0f);
            break;
        case PresetBrowserEntry::saveAction:
            g.setFont (juce::Font (montserratFontWithFallback (17.0f)));
            drawRowText (g, "Save Preset", { 10, 0, w, height });
            break;
        case PresetBrowserEntry::deleteAction:
            g.setFont (juce::Font (montserratFontWithFallback (17.0f)));
            // A disallowed delete is drawn greyed, yet a click on it still dismisses the box.
            g.setColour (deleteAllowed ? juce::Colours::white : pressedColour);
            drawRowText (g, "Delete Current Preset", { 10, 0, w, height });
            break;
        default:
            break;
    }
}

void PresetCalloutContent::listBoxItemClicked (int rowNumber, const juce::MouseEvent&)
{
    if (! juce::isPositiveAndBelow (rowNumber, visibleRows.size()))
        return;
    // The row is copied, so it stays valid even though toggleCategory rebuilds visibleRows.
    const auto row = visibleRows[static_cast<size_t> (rowNumber)];
    switch (row.kind)
    {
        case PresetBrowserEntry::header:
            toggleCategory (rowNumber);
            list.deselectAllRows();
            break;
        case PresetBrowserEntry::separator:
            list.deselectAllRows();
            break;
        case PresetBrowserEntry::preset:
            // The preset's path, kept in name, goes to choose before the box closes.
            list.selectRow (rowNumber, true, true);
            if (choose)
                choose (row.name);
            dismissBox();
            break;
        case PresetBrowserEntry::saveAction:
            if (save)
                save();
            dismissBox();
            break;
        case PresetBrowserEntry::deleteAction:
            // Without permission, or without a callback, the click only dismisses.
            if (deleteAllowed && remove)
                remove();
            dismissBox();
            break;
        default:
            break;
    }
}

bool PresetCalloutContent::isExpanded (const juce::String& key) const
{
    const auto found = expandedFolders->find (key);
    // A key the map does not hold counts as expanded.
    return found == expandedFolders->end() || found->second;
}

bool PresetCalloutContent::isCategoryExpanded (int row) const
{
    // A row out of range reads as folded.
    return juce::isPositiveAndBelow (row, visibleRows.size()) && isExpanded (visibleRows[static_cast<size_t> (row)].folderKey());
}

void PresetCalloutContent::toggleCategory (int row)
{
    if (! juce::isPositiveAndBelow (row, visibleRows.size()))
        return;
    // The key is copied because rebuildRows clears visibleRows; flipping a key missing from the
    // map, which reads as expanded, stores false.
    const auto key = visibleRows[static_cast<size_t> (row)].folderKey();
    (*expandedFolders)[key] = ! isExpanded (key);
    // Makes the coming rebuild scroll this header to the top.
    pendingScrollHeader = key;
    pendingScroll = true;
    rebuildRows();
}

void PresetCalloutContent::rebuildRows()
{
    auto* viewport = list.getViewport();
    // The old scroll position is kept unless a header scroll is pending.
    auto position = viewport->getViewPosition();

    visibleRows.clear();
    // Starts true so that presets before any header are always shown.
    bool expanded = true;
    for (const auto& row : allRows)
    {
        if (row.kind == PresetBrowserEntry::header)
            expanded = isExpanded (row.folderKey());
        // Only presets fold; headers, separators and actions stay visible.
        if (row.kind != PresetBrowserEntry::preset || expanded)
            visibleRows.push_back (row);
    }

    list.updateContent();
    fitToRows();

    if (pendingScroll && pendingScrollHeader.isNotEmpty())
        for (size_t i = 0; i < visibleRows.size(); ++i)
            if (visibleRows[i].kind == PresetBrowserEntry::header && visibleRows[i].folderKey() == pendingScrollHeader)
            {
                // A header at index 3 lands three row heights down, at the top of the view.
                position = { position.x, static_cast<int> (i) * rowHeight };
                break;
            }
    viewport->setViewPosition (position);

    pendingScroll = false;
    // Nothing stays selected after a rebuild; the current preset is marked by isCurrent instead.
    list.deselectAllRows();
    repaint();
}

int PresetCalloutContent::preferredHeight() const noexcept
{
    // Caps the height at maxVisibleRows rows, so longer lists scroll; three visible rows give 3
    // row heights plus the inset above and below.
    return rowHeight * juce::jmin (static_cast<int> (visibleRows.size()), maxVisibleRows) + 2 * inset;
}

void PresetCalloutContent::fitToRows()
{
    const auto height = preferredHeight();
    // Without an anchor width, the current width is kept.
    const auto width = anchorWidth > 0 ? anchorWidth : getWidth();

    auto* box = enclosingBox (*this);
    if (box == nullptr)
    {
        if (getWidth() != width || getHeight() != height)
            setSize (width, height);
        return;
    }

    auto position = box->getPosition();
    // The anchor replaces the box's present position only when both coordinates are non-negative.
    if (anchorX >= 0 && anchorY >= 0)
        position = { anchorX, anchorY };
    if (getWidth() != width || getHeight() != height)
        setSize (width, height);
    placeBox ({ position.x, position.y, width, height });
}

void PresetCalloutContent::placeBox (juce::Rectangle<int> bounds)
{
    auto* box = enclosingBox (*this);
    if (box == nullptr)
        return;
    // The delayed re-placements below read these bounds when they run.
    placedBounds = bounds;
    box->setBounds (bounds);
    // A fade-in still running would carry the box back to the bounds it started
    // with; let it finish at these instead.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (animator.isAnimating (box))
        animator.animateComponent (box, bounds, 1.0f, fadeInMs, false, 1.0, 1.0);
    // The box places itself again while it settles; put it back where it now
    // belongs (a fold may have resized it since this placement).
    juce::Component::SafePointer<PresetCalloutContent> self (this);
    // Each delayed call reads placedBounds when it fires, so the bounds from a later fold win; the
    // SafePointer skips calls once the content is gone.
    for (auto delayMs : { 1, 25 })
        juce::Timer::callAfterDelay (delayMs, [self]
                                     {
                                         if (self != nullptr)
                                             if (auto* b = enclosingBox (*self))
                                                 b->setBounds (self->placedBounds);
                                     });
}

int PresetCalloutContent::firstCurrentRow() const
{
    // Returns -1 when no preset is current or its folder is folded.
    for (size_t i = 0; i < visibleRows.size(); ++i)
        if (visibleRows[i].kind == PresetBrowserEntry::preset && visibleRows[i].isCurrent)
            return static_cast<int> (i);
    return -1;
}

void PresetCalloutContent::dismissBox()
{
    if (auto* box = enclosingBox (*this))
        box->dismiss();
}

void PresetCalloutContent::drawCurrentMarker (juce::Graphics& g, juce::Rectangle<float> a)
{
    juce::Path tick;
    tick.startNewSubPath (a.getX() + 0.15f * a.getWidth(), a.getY() + 0.55f * a.getHeight());
    tick.lineTo (a.getX() + 0.4f * a.getWidth(), a.getY() + 0.8f * a.getHeight());
    tick.lineTo (a.getX() + 0.85f * a.getWidth(), a.getY() + 0.2f * a.getHeight());
    g.setColour (juce::Colours::white);
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PresetCalloutContent::drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> area, float alpha)
{
    // The icon is drawn in the largest square centred in the area, with corners rounded at most 3
    // pixels. A tab runs across the top, from 18 % down, between 20 % and 65 % of the width, above
    // a body that starts 33 % down.
    const auto s = juce::jmin (area.getWidth(), area.getHeight());
    const auto d = area.getCentreX() - s * 0.5f;
    const auto t = area.getCentreY() - s * 0.5f;
    const auto c = juce::jmin (0.18f * s, 3.0f);
    const auto top = t + 0.33f * s, bottom = t + s, right = d + s;

    juce::Path icon;
    icon.startNewSubPath (d + c, top);
    icon.lineTo (d + 0.1f * s, top);
    icon.lineTo (d + 0.2f * s, t + 0.18f * s);
    icon.lineTo (d + 0.65f * s, t + 0.18f * s);
    icon.lineTo (d + 0.75f * s, top);
    icon.lineTo (right - c, top);
    icon.quadraticTo (right, top, right, top + c);
    icon.lineTo (right, bottom - c);
    icon.quadraticTo (right, bottom, right - c, bottom);
    icon.lineTo (d + c, bottom);
    icon.quadraticTo (d, bottom, d, bottom - c);
    icon.lineTo (d, top + c);
    icon.quadraticTo (d, top, d + c, top);
    icon.closeSubPath();

    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.strokePath (icon, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace QelDialog
