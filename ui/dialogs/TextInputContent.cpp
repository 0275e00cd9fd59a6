/*
 * Builds the shared text-input card: the labels come from styleCardLabels, then a styled text
 * field whose line mode follows returnConfirms, then CONFIRM and CANCEL. Positions are left to the
 * derived content's resized. When returnConfirms is set, the field's returnCallback runs
 * onConfirm, which a binder assigns later, so until then Return does nothing.
 */
#include "TextInputContent.h"

#include "CardStyle.h"
#include "lookandfeel/EmbeddedFonts.h"

namespace QelDialog
{
TextInputContent::TextInputContent (const juce::String& title, const juce::String& message,
                                    const juce::String& initialText, bool shouldReturnConfirm)
    : confirmButton ("CONFIRM", juce::Font (montserratFont (16.0f))),
      cancelButton ("CANCEL", juce::Font (montserratFont (16.0f))),
      returnConfirms (shouldReturnConfirm)
{
    styleCardLabels (*this, headerLabel, titleLabel, messageLabel, title, message);

    addAndMakeVisible (textField);
    // When Return confirms, the field is single-line and does not wrap. Otherwise it is multi-line
    // with wrapping, and Return inserts a newline.
    textField.setMultiLine (! returnConfirms, ! returnConfirms);
    textField.setReturnKeyStartsNewLine (! returnConfirms);
    textField.setFont (juce::Font (montserratFont (16.0f)));
    // false means that setting the starting text sends no change notification.
    textField.setText (initialText, false);
    textField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF2D2D2D));
    textField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    textField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x42D368AC));
    textField.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    textField.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xFFD368AC));
    textField.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80FFFFFF));
    textField.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xFF383838));
    textField.setJustification (juce::Justification::centred);
    textField.setPopupMenuEnabled (true);

    for (auto* b : { &confirmButton, &cancelButton })
    {
        addAndMakeVisible (b);
        styleDialogButton (*b);
    }

    // The lambda captures this. That is sound only because textField is a member, so it cannot
    // outlive the content.
    if (returnConfirms)
        textField.returnCallback = [this]
        {
            // An unset onConfirm leaves Return doing nothing. Because returnCallback is set, the
            // framework's own returnPressed is not reached either.
            if (onConfirm)
            {
                const auto confirm = onConfirm; // confirming may replace onConfirm
                confirm();
            }
        };
}

TextInputContent::~TextInputContent() = default;
} // namespace QelDialog
