#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QelDialog
{
/** A list that knows which row is under the mouse, so rows can draw a hover
    look. Message thread only. */
class HoverListBox final : public juce::ListBox
{
public:
    using juce::ListBox::ListBox;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void resized() override;

    void setHoverRow (const juce::MouseEvent& e);

    int hoveredRow = -1;

private:
    void repaintRowIfAny (int row);

    bool listeningToRows = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverListBox)
};
} // namespace QelDialog
