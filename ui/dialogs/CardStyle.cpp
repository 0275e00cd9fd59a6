/*
 * Gives every dialog card the same look. styleCardLabels adds the header, title and message labels
 * to the card with shared fonts and colours, layoutHeaderRow places the header and title side by
 * side, and styleDialogButton sets a BarButton's drawing flags.
 */
#include "CardStyle.h"

#include "lookandfeel/EmbeddedFonts.h"
#include "widgets/BarButton.h"

#include <algorithm>

namespace QelDialog
{
namespace
{
const juce::String headerText ("Qelvox  |");

void styleLabel (juce::Component& card, juce::Label& label, const juce::String& text, const juce::FontOptions& font,
                 juce::Colour colour, juce::Justification justification)
{
    card.addAndMakeVisible (label);
    // The text is set without notification, so no label listener reacts to the setup.
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (font));
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (justification);
}
} // namespace

void styleCardLabels (juce::Component& card, juce::Label& header, juce::Label& title, juce::Label& message,
                      const juce::String& titleText, const juce::String& messageText)
{
    const auto cream = juce::Colour::fromString ("FFF2F0E9");
    styleLabel (card, header, headerText, montserratBoldFont (16.0f), cream, juce::Justification::centredLeft);
    styleLabel (card, title, titleText, montserratFont (16.0f), cream, juce::Justification::centredLeft);
    styleLabel (card, message, messageText, montserratFont (16.0f), juce::Colours::white, juce::Justification::centred);
}

void layoutHeaderRow (juce::Label& header, juce::Label& title, int width, int rowHeight)
{
    // There is a 12-pixel margin on each side. At width 300 the row is 276 wide, and a header
    // measuring 100 puts the title at x 112 with 176 left. A header wider than the row leaves the
    // title no width.
    const int rowWidth = std::max (width - 24, 0);
    const int headerWidth = std::min (measureTextWidth (header.getText(), montserratBoldFont (16.0f)), rowWidth);
    header.setBounds (12, 6, headerWidth, rowHeight);
    title.setBounds (12 + headerWidth, 6, rowWidth - headerWidth, rowHeight);
}

void styleDialogButton (BarButton& button)
{
    button.drawOutline = false;
    button.lightText = true;
    button.panelStyle = true;
    button.setCornerRadius (12.0f);
    button.hoverTint = true;
    button.repaint();
}
} // namespace QelDialog
