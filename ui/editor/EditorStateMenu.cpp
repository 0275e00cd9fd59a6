// The A/B popup and the process-wide state clipboard.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "EditorCommandIds.h"
#include "QelQuorlitharAudioProcessor.h"
#include "QelStateMenu.h"
#include "StateClipboard.h"

namespace
{
// Fade-in time for the popup in milliseconds; the three levels are passed to flashButton for copy,
// paste and reset.
constexpr int popupFadeMs = 150;
constexpr float copyFlashLevel = 0.3f;
constexpr float pasteFlashLevel = 0.35f;
constexpr float resetFlashLevel = 0.3f;

// Any slot number maps to 0 or 1: -3 gives 0 and 5 gives 1.
int clampSlot (int slot)
{
    return juce::jlimit (0, 1, slot);
}
} // namespace

BarButton& QelQuorlitharAudioProcessorEditor::slotButton (int slot)
{
    return clampSlot (slot) == 0 ? slotAButton : slotBButton;
}

void QelQuorlitharAudioProcessorEditor::showStatePopup (int slot, juce::Component& anchor)
{
    // No popup is opened while the editor is closing.
    if (isClosing)
        return;
    const auto s = clampSlot (slot);
    const auto other = 1 - s;

    // An open state popup is closed first, and an open preset browser is asked by message to
    // dismiss, so the new popup does not open beside them.
    if (auto* box = statePopupCallout.getComponent(); box != nullptr && box->isShowing())
        closeStatePopup();
    if (auto* box = presetCallout.getComponent())
        box->postCommandMessage (EditorCommandIds::callOutBoxDismissCommandId);

    // The clipboard is copied out under its lock and checked outside it. Paste is enabled only for
    // a non-empty blob the processor accepts, as the clipboard stood when the popup opened.
    juce::MemoryBlock copied;
    {
        auto& clipboard = getStateClipboard();
        const juce::ScopedLock lock (clipboard.lock);
        copied = clipboard.blob;
    }
    const bool pasteEnabled = copied.getSize() > 0 && processorRef.isValidSlotBlob (copied);

    juce::Component::SafePointer<QelQuorlitharAudioProcessorEditor> self (this);
    // A successful copy refreshes the target slot and shows the copy feedback on that slot, not on
    // the popup's own slot.
    auto copyToOther = [self, s, other]
    {
        if (self != nullptr && self->processorRef.copySlot (s, other))
        {
            self->onSlotContentChanged (other);
            self->showCopyFeedback (other);
        }
    };
    // flashIf wraps copyState, pasteState or resetState as a menu action on slot s. The member is
    // called through the SafePointer, and the slot's button flashes at the given level only when
    // the call returns true.
    auto flashIf = [self, s] (bool (QelQuorlitharAudioProcessorEditor::*operation) (int), float level)
    {
        return [self, s, operation, level]
        {
            if (self != nullptr && (self.getComponent()->*operation) (s))
                self->flashButton (self->slotButton (s), level);
        };
    };

    auto menu = std::make_unique<QelStateMenu> (s == 0 ? "Copy A to B" : "Copy B to A", pasteEnabled, copyToOther,
                                                flashIf (&QelQuorlitharAudioProcessorEditor::copyState, copyFlashLevel),
                                                flashIf (&QelQuorlitharAudioProcessorEditor::pasteState, pasteFlashLevel),
                                                flashIf (&QelQuorlitharAudioProcessorEditor::resetState, resetFlashLevel));
    menu->setSize (160, 128);

    // The anchor's bounds are raised by 12 pixels, and the arrow size of 0 leaves the box without
    // an arrow.
    const auto area = anchor.getBounds().translated (0, -12);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (menu), area, this);
    // The look-and-feel is set only when it differs from the box's current one.
    if (&box.getLookAndFeel() != calloutLookAndFeel.get())
        box.setLookAndFeel (calloutLookAndFeel.get());
    box.setArrowSize (0.0f);
    // The editor listens to the box and keeps it in statePopupCallout. The box starts fully
    // transparent and fades in, and restackOverlays then reorders the overlays around it.
    box.addComponentListener (this);
    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, popupFadeMs);
    statePopupCallout = &box;
    restackOverlays();

    // An open in-window dialog is brought back in front so the new popup does not cover it.
    if (auto* dialog = topDialog.getComponent(); dialog != nullptr && openDialogCount.load() > 0)
        dialog->toFront (true);
}

void QelQuorlitharAudioProcessorEditor::closeStatePopup()
{
    // detachCallout touches components, so it runs only on the message thread. Elsewhere, or with
    // no MessageManager, the pointer is just cleared and the box is left alone.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
    {
        if (auto* box = statePopupCallout.getComponent())
            detachCallout (*box);
    }
    statePopupCallout = nullptr;
}

// Everything the slot carries is gathered first, then written to the process-wide clipboard in one
// locked step, so a paste in another editor sees a matching set. A slot whose blob can't be read
// leaves the clipboard unchanged.
bool QelQuorlitharAudioProcessorEditor::copyState (int slot)
{
    const auto s = clampSlot (slot);
    juce::MemoryBlock blob;
    if (! processorRef.getSlotBlob (s, blob))
        return false;

    std::vector<float> baseline;
    processorRef.getSlotBaselineValues (s, baseline);
    const auto path = processorRef.getSlotPresetPath (s).trim();
    const auto dirty = processorRef.isSlotDirty (s);
    const auto baselineValid = processorRef.isSlotBaselineValid (s);

    auto& clipboard = getStateClipboard();
    const juce::ScopedLock lock (clipboard.lock);
    clipboard.blob = std::move (blob);
    clipboard.presetPath = path;
    clipboard.dirty = dirty;
    clipboard.baselineValid = baselineValid;
    clipboard.baseline = std::move (baseline);
    return true;
}

bool QelQuorlitharAudioProcessorEditor::pasteState (int slot)
{
    const auto s = clampSlot (slot);
    juce::MemoryBlock blob;
    juce::String path;
    bool dirty = false, baselineValid = false;
    std::vector<float> baseline;
    {
        auto& clipboard = getStateClipboard();
        const juce::ScopedLock lock (clipboard.lock);
        blob = clipboard.blob;
        path = clipboard.presetPath;
        dirty = clipboard.dirty;
        baselineValid = clipboard.baselineValid;
        baseline = clipboard.baseline;
    }

    // An empty, invalid or unstored blob returns false, before the slot's metadata is touched.
    if (blob.getSize() == 0 || ! processorRef.isValidSlotBlob (blob) || ! processorRef.storeSlotBlob (s, blob))
        return false;

    // A clipboard without a path gives the slot "Factory/Default" as its preset path.
    processorRef.setSlotMeta (s, path.isEmpty() ? juce::String ("Factory/Default") : path, dirty, baselineValid,
                              baseline);
    onSlotContentChanged (s);
    return true;
}

bool QelQuorlitharAudioProcessorEditor::resetState (int slot)
{
    const auto s = clampSlot (slot);
    if (! processorRef.resetSlotToDefault (s))
        return false;

    // The preset display is refreshed only when the reset slot is the active one.
    if (s == activeSlot())
        refreshPresetDisplay();
    restackOverlays();
    repaint();
    return true;
}
