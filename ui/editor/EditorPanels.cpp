// The two slide-in panels and the bookkeeping of the call-outs the editor opens.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "EditorCommandIds.h"

namespace
{
// Length in ms of both the fade-in and the fade-out of a panel.
constexpr int panelFadeMs = 150;
} // namespace

void QelQuorlitharAudioProcessorEditor::openPanel (juce::Component& panel)
{
    // Raised before it is made visible; callers then run restackOverlays for the final order.
    panel.toFront (false);
    panel.setVisible (true);
    // A panel still at alpha 1 (never closed) shows at once; after a close it
    // is at alpha 0 and fades in.
    panelAnimator.fadeIn (&panel, panelFadeMs);
}

void QelQuorlitharAudioProcessorEditor::closePanel (juce::Component& panel)
{
    // Fades a proxy image out; the panel itself stops taking clicks at once.
    panelAnimator.fadeOut (&panel, panelFadeMs);
    panel.setVisible (false);
}

void QelQuorlitharAudioProcessorEditor::togglePanelAnimated()
{
    if (! qelvoxPanel.isVisible())
        openPanel (qelvoxPanel);
    else
        closePanel (qelvoxPanel);
    restackOverlays();
}

void QelQuorlitharAudioProcessorEditor::toggleExtraPanel()
{
    // Goes by the button's toggle state, not the panel's visibility: on shows "-" and opens the
    // panel, off shows "+" and closes it.
    const bool on = extraPanelButton.getToggleState();
    extraPanelButton.setTextAnimated (on ? "-" : "+");
    if (on)
        openPanel (extraPanel);
    else
        closePanel (extraPanel);
    restackOverlays();
}

// Closes the Qelvox panel on a press outside both the panel and its toggle, leaving a press on the
// toggle to the toggle itself. Nothing happens while the editor closes, while any dialog is open,
// or when the panel is hidden.
void QelQuorlitharAudioProcessorEditor::QelvoxPanelAutoCloseMouseListener::mouseDown (const juce::MouseEvent& e)
{
    auto& ed = *editor;
    if (ed.isClosing || ed.openDialogCount.load() > 0 || ! ed.qelvoxPanel.isVisible())
        return;

    // Turned into screen coordinates because e.x and e.y are local to whichever component received
    // the press.
    const auto p = e.eventComponent->localPointToGlobal (juce::Point<int> (e.x, e.y));
    if (ed.qelvoxPanel.getScreenBounds().contains (p) || ed.qelvoxPanelToggle.getScreenBounds().contains (p))
        return;
    ed.togglePanelAnimated();
}

void QelQuorlitharAudioProcessorEditor::componentVisibilityChanged (juce::Component& component)
{
    if (isClosing || dynamic_cast<juce::CallOutBox*> (&component) == nullptr)
        return;
    // Deferred by 1 ms and guarded by a SafePointer, so the hover is released after the call-out's
    // visibility change, and not at all if the editor is deleted first.
    juce::Component::SafePointer<QelQuorlitharAudioProcessorEditor> self (this);
    juce::Timer::callAfterDelay (1, [self]
                                 {
        if (self != nullptr)
            self->releasePresetBarHover(); });
}

void QelQuorlitharAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    if (isClosing)
        return;
    if (presetCallout.getComponent() == &component)
        presetCallout = nullptr;
    if (statePopupCallout.getComponent() == &component)
        statePopupCallout = nullptr;
    releasePresetBarHover();
}

void QelQuorlitharAudioProcessorEditor::detachCallout (juce::CallOutBox& box)
{
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&box, true);
    box.removeComponentListener (this);
    box.setLookAndFeel (nullptr);
    box.postCommandMessage (EditorCommandIds::callOutBoxDismissCommandId);
}

void QelQuorlitharAudioProcessorEditor::releasePresetBarHover()
{
    // While the preset browser still shows, the bar keeps its hover lock.
    if (auto* box = presetCallout.getComponent(); box != nullptr && box->isShowing())
        return;

    for (auto* b : {&prevPresetButton, &presetDisplayButton, &nextPresetButton})
        b->getProperties().set ("menuHoverLock", false);

    const auto mouse = juce::Desktop::getMousePosition();
    for (auto* b : {&prevPresetButton, &presetDisplayButton, &nextPresetButton})
        if (! b->getScreenBounds().contains (mouse))
            b->setHoverTarget (0.0f);
}
