#pragma once

#include "QelDialogTextEditor.h"
#include "QelModalContent.h"
#include "widgets/BarButton.h"

#include <functional>

namespace QelDialog
{
/** A card with a title, a message, a text field and CONFIRM / CANCEL buttons.
    With returnConfirms the field is single-line and Return in it runs
    onConfirm; otherwise Return starts a new line. Shown only in the form of a
    derived content that lays it out. */
class TextInputContent : public QelModalContent
{
public:
    TextInputContent (const juce::String& title, const juce::String& message, const juce::String& initialText,
                      bool returnConfirms);
    ~TextInputContent() override;

    bool confirmsOnReturn() override { return returnConfirms; }

    std::function<void()> onConfirm;
    juce::Label headerLabel, titleLabel, messageLabel;
    QelDialogTextEditor textField;
    BarButton confirmButton, cancelButton;
    const bool returnConfirms;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputContent)
};
} // namespace QelDialog
