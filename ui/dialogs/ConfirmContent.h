#pragma once

#include "QelModalContent.h"
#include "widgets/BarButton.h"

#include <functional>

namespace QelDialog
{
/** A 480 x 180 card with a title, a message and an OK button (result 1) and,
    unless the cancel text is empty, a CANCEL button (result 0). */
class ConfirmContent final : public QelModalContent
{
public:
    ConfirmContent (const juce::String& title, const juce::String& message, const juce::String& okText,
                    const juce::String& cancelText);
    ~ConfirmContent() override;

    void resized() override;

    /** True when message, in this card's message area, shows whole as the
        label draws it: wrapped at the label's full font size into no more
        lines than the area holds, no word wider than the area, so that
        nothing is squeezed or cut off. */
    bool showsWhole (const juce::String& message) const;

    juce::Label headerLabel, titleLabel, messageLabel;
    BarButton okButton, cancelButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmContent)
};

/** Wires the buttons to finish and sets the content's look-and-feel on the host. */
void bindConfirmContent (ConfirmContent* content, juce::Component* host, std::function<void (int)> finish);
} // namespace QelDialog
