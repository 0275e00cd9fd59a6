/*
 * Tracks which list row is under the mouse. Moves and drags recompute hoveredRow from the pointer
 * and the scroll offset, and an exit clears it. Each change repaints only the old and the new row.
 * resized hooks the list once onto the viewport's row component so that moves over rows reach it.
 */
#include "HoverListBox.h"

namespace QelDialog
{
void HoverListBox::mouseMove (const juce::MouseEvent& e) { setHoverRow (e); }

void HoverListBox::mouseDrag (const juce::MouseEvent& e) { setHoverRow (e); }

void HoverListBox::mouseExit (const juce::MouseEvent&)
{
    // With no row hovered there is nothing to repaint.
    if (hoveredRow == -1)
        return;
    const auto old = hoveredRow;
    hoveredRow = -1;
    repaintRowIfAny (old);
}

void HoverListBox::resized()
{
    juce::ListBox::resized();
    // The rows sit in the viewport's content component; moves over them only
    // reach the list when it listens there.
    if (! listeningToRows)
        if (auto* rows = getViewport() != nullptr ? getViewport()->getViewedComponent() : nullptr)
        {
            rows->addMouseListener (this, true);
            listeningToRows = true;
        }
}

void HoverListBox::setHoverRow (const juce::MouseEvent& e)
{
    const auto local = e.getEventRelativeTo (this).getPosition();
    int row = -1;
    if (local.x >= 0 && local.x < getWidth() && getRowHeight() > 0)
    {
        const auto* view = getViewport();
        const auto top = view != nullptr ? view->getY() : 0;
        const auto viewY = view != nullptr ? view->getViewPositionY() : 0;
        // With the viewport at y 0, a scroll of 60 and a row height of 30, a pointer at y 45 gives
        // (45 + 60) / 30 = row 3.
        row = (local.y - top + viewY) / getRowHeight();
    }
    const auto rows = getListBoxModel() != nullptr ? getListBoxModel()->getNumRows() : 0;
    // A row past the last one, or any row when there is no model, counts as no row.
    if (row < 0 || row >= rows)
        row = -1;

    if (row == hoveredRow)
        return;
    const auto old = hoveredRow;
    hoveredRow = row;
    repaintRowIfAny (old);
    repaintRowIfAny (row);
}

void HoverListBox::repaintRowIfAny (int row)
{
    if (row >= 0)
        repaintRow (row);
}
} // namespace QelDialog
