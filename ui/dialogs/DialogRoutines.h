#pragma once

#include "ConfirmContent.h"
#include "EmbeddedDialogLaunch.h"
#include "PresetNameContent.h"

#include <functional>

namespace QelDialog
{
/** Shows a confirmation card over the editor; callback later receives 1
    (OK, Return) or 0 (CANCEL, Escape), while the card is still shown. An empty
    OK text shows "OK"; an empty cancel text shows only the OK button. */
template <typename Editor>
void showConfirmDialog (Editor* editor, const juce::String& title, const juce::String& message,
                        const juce::String& okText, const juce::String& cancelText, std::function<void (int)> callback)
{
    launchEmbeddedDialog<ConfirmContent> (
        editor,
        std::function<std::unique_ptr<ConfirmContent>()> ([=]
                                                          { return std::make_unique<ConfirmContent> (title, message, okText, cancelText); }),
        std::function<void (ConfirmContent*, juce::Component*, std::function<void (int)>)> (bindConfirmContent),
        std::function<void (ConfirmContent*, int)> ([callback] (ConfirmContent*, int result)
                                                    {
                                                        if (callback)
                                                            callback (result);
                                                    }));
}

/** Shows the preset-name card; callback later receives 1 or 0 and the field's
    text at that moment. */
template <typename Editor>
void showPresetNameDialog (Editor* editor, const juce::String& title, const juce::String& message,
                           const juce::String& initialText, std::function<void (int, const juce::String&)> callback)
{
    launchEmbeddedDialog<PresetNameContent> (
        editor,
        std::function<std::unique_ptr<PresetNameContent>()> ([=]
                                                             { return std::make_unique<PresetNameContent> (title, message, initialText); }),
        std::function<void (PresetNameContent*, juce::Component*, std::function<void (int)>)> (bindPresetNameContent),
        std::function<void (PresetNameContent*, int)> ([callback] (PresetNameContent* content, int result)
                                                       {
                                                           if (callback)
                                                               callback (result, content != nullptr ? content->textField.getText() : juce::String());
                                                       }));
}
} // namespace QelDialog
