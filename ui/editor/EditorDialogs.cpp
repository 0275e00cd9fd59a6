/*
 * Opens and closes dialogs embedded in the editor through a DialogStack made over the editor's
 * stack, top-dialog pointer and open-dialog count. After each change it restacks the overlays so
 * the top dialog lands in front. A notice is a confirm dialog with one OK button.
 */
#include "QelQuorlitharAudioProcessorEditor.h"

#include "EditorCommandIds.h"
#include "dialogs/DialogRoutines.h"
#include "dialogs/DialogStack.h"

juce::Component* QelQuorlitharAudioProcessorEditor::pushEmbeddedDialog (std::unique_ptr<juce::Component> host)
{
    if (host == nullptr)
        return nullptr;

    if (auto* browser = presetCallout.getComponent())
        browser->postCommandMessage (EditorCommandIds::callOutBoxDismissCommandId);
    closeStatePopup();

    auto* shown = QelDialog::DialogStack { dialogStack, topDialog, openDialogCount }.push (*this, std::move (host));
    restackOverlays();
    shown->grabKeyboardFocus();
    return shown;
}

void QelQuorlitharAudioProcessorEditor::closeEmbeddedDialog (juce::Component* host)
{
    if (QelDialog::DialogStack { dialogStack, topDialog, openDialogCount }.remove (*this, host))
        restackOverlays();
}

void QelQuorlitharAudioProcessorEditor::showNotice (const juce::String& title, const juce::String& message)
{
    QelDialog::showConfirmDialog (this, title, message, "OK", {}, {});
}
