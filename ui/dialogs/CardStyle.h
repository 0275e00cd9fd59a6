#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class BarButton;

namespace QelDialog
{
// The shared look of the dialog cards.

/** The header "Qelvox  |", the title after it and the message below, styled
    alike in every card and added to it as visible children. */
void styleCardLabels (juce::Component& card, juce::Label& header, juce::Label& title, juce::Label& message,
                      const juce::String& titleText, const juce::String& messageText);

/** Lays the header and title out on one row: the header as wide as its text
    (at most the row), the title in what is left. */
void layoutHeaderRow (juce::Label& header, juce::Label& title, int width, int rowHeight);

/** The look shared by the dialogs' buttons. */
void styleDialogButton (BarButton& button);
} // namespace QelDialog
