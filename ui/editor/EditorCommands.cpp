// What the editor does for its buttons, shortcuts and notifications.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "ChoiceParameters.h"
#include "EditorCommandIds.h"
#include "ModeColours.h"
#include "ParameterIds.h"
#include "QelQuorlitharAudioProcessor.h"

namespace
{
// These tables are indexed by getChoiceIndex, which clamps to 0..2, so three entries cover every
// index. For example, clipMode 2 shows AGGRO.
const char* const clipModeTexts[] = {"OFF", "SAFE", "AGGRO"};
const char* const cleanModeTexts[] = {"QUOR", "QUORTER", "CLEAN"};

// The maker's pages the two left-panel buttons open: fixed addresses, never
// taken from outside input.
const char* const manualAddress = "https://qelvox.com/quorlithar/manual";
const char* const websiteAddress = "https://qelvox.com";

// A flash rises over 60 ms and fades over 260 ms. A click flash peaks at alpha 0.4.
constexpr int flashFadeInMs = 60;
constexpr int flashFadeOutMs = 260;
constexpr float clickFlashLevel = 0.4f;
} // namespace

// Slot 0 is A and slot 1 is B. The value is read from the processor's atomic flag, so it follows
// switches made outside this editor.
int QelQuorlitharAudioProcessorEditor::activeSlot() const
{
    return processorRef.isStateA.load() ? 0 : 1;
}

// Exactly one of the two slot buttons is lit.
void QelQuorlitharAudioProcessorEditor::lightActiveSlot (bool slotA)
{
    slotAButton.setToggleVisual (slotA);
    slotBButton.setToggleVisual (! slotA);
}

//==============================================================================
void QelQuorlitharAudioProcessorEditor::handleCommandMessage (int commandId)
{
    using namespace EditorCommandIds;
    // Unknown ids fall through to the default case and do nothing.
    switch (commandId)
    {
        case cmdToggleExtraPanel:
        {
            // on is the state before the toggle. The text and the panel action use it, so an open
            // panel (on) gets "+" and is closed.
            const bool on = extraPanelButton.getToggleState();
            // Runs buttonClicked (the flash) and the click action before returning.
            extraPanelButton.setToggleState (! on, juce::sendNotificationSync);
            extraPanelButton.setTextAnimated (on ? "+" : "-");
            if (on)
                closePanel (extraPanel);
            else
                openPanel (extraPanel);
            // The stacking is redone after the panel change so that the overlays stay in their
            // places above it.
            restackOverlays();
            break;
        }
        case cmdSwitchState:
            // The preset display is refreshed after the switch, because each slot has its own
            // preset path.
            if (processorRef.isStateA.load())
            {
                processorRef.switchToSlotB();
                lightActiveSlot (false);
            }
            else
            {
                processorRef.switchToSlotA();
                lightActiveSlot (true);
            }
            refreshPresetDisplay();
            break;
        case cmdToggleBypass:
            if (auto* bypass = processorRef.getParameterTree().getParameter (ParamIds::bypassOn))
            {
                bypass->beginChangeGesture();
                // The value flips around 0.5 inside one gesture. The veil follows later, through
                // parameterChanged and handleAsyncUpdate, not here.
                bypass->setValueNotifyingHost (bypass->getValue() < 0.5f ? 1.0f : 0.0f);
                bypass->endChangeGesture();
            }
            break;
        case cmdCopyState:
        {
            // The copy goes from the active slot to the other one: with A active, from is 0 and to
            // is 1.
            const auto from = activeSlot(), to = 1 - from;
            if (processorRef.copySlot (from, to))
            {
                onSlotContentChanged (to);
                showCopyFeedback (to);
            }
            else
            {
                // -1 makes showCopyFeedback fall back to the slot opposite the active one.
                showCopyFeedback (-1);
            }
            break;
        }
        case cmdTogglePresetMenu:
            // isClosing is set first in the destructor, so no menu opens on an editor that is
            // being torn down.
            if (! isClosing)
                togglePresetMenu();
            break;
        case cmdNextPreset:
            // The shortcuts reuse the click path, so the arrow flashes as it does when clicked
            // (when the editor is showing) and the preset steps.
            buttonClicked (&nextPresetButton);
            break;
        case cmdPreviousPreset:
            buttonClicked (&prevPresetButton);
            break;
        case cmdCycleToneMode:
            // The button is refreshed at once. parameterChanged also queues its own refresh and
            // the background update.
            cycleChoiceParameter (processorRef.getParameterTree(), ParamIds::cleanMode);
            refreshCleanModeButton();
            break;
        default:
            break;
    }
}

void QelQuorlitharAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // The panel switches' attachments report their first state while the editor
    // is still being built; a flash then would light an unplaced overlay that
    // nothing ever hides.
    if (auto* bar = dynamic_cast<BarButton*> (button); bar != nullptr && bar != &presetDisplayButton && isShowing())
        flashButton (*bar, clickFlashLevel);

    // The tree is fetched once here, for the two mode cycles below.
    auto& tree = processorRef.getParameterTree();
    if (button == &slotAButton)
    {
        processorRef.switchToSlotA();
        lightActiveSlot (true);
        refreshPresetDisplay();
    }
    else if (button == &slotBButton)
    {
        processorRef.switchToSlotB();
        lightActiveSlot (false);
        refreshPresetDisplay();
    }
    else if (button == &prevPresetButton)
        stepPreset (-1);
    else if (button == &nextPresetButton)
        stepPreset (1);
    else if (button == &presetDisplayButton)
        togglePresetMenu();
    else if (button == &manualButton)
        juce::URL (manualAddress).launchInDefaultBrowser();
    else if (button == &websiteButton)
        juce::URL (websiteAddress).launchInDefaultBrowser();
    else if (button == &shortcutsButton)
    {
        // The shortcuts flag lives in the processor, not in a parameter, so the button is
        // refreshed by hand here.
        processorRef.setUiShortcutsEnabled (! processorRef.areUiShortcutsEnabled());
        refreshShortcutsButton();
    }
    else if (button == &clipModeButton)
    {
        // The mode buttons have no attachment, so the cycle writes the parameter itself and the
        // text and colours are refreshed straight away.
        cycleChoiceParameter (tree, ParamIds::clipMode);
        refreshClipModeButton();
    }
    else if (button == &cleanModeButton)
    {
        cycleChoiceParameter (tree, ParamIds::cleanMode);
        refreshCleanModeButton();
    }
}

//==============================================================================
void QelQuorlitharAudioProcessorEditor::applyToggleColours (BarButton& button, const ModeColours& colours)
{
    button.customBackground = colours.background;
    button.customText = colours.text;
    button.useCustomColours = true;
    button.repaint();
    // getARGB's unsigned value is stored as an int in the property set, keeping the same bits.
    button.getProperties().set ("hoverARGB", static_cast<int> (colours.hover.getARGB()));
    button.repaint();
}

void QelQuorlitharAudioProcessorEditor::refreshClipModeButton()
{
    // The clamped index 0..2 picks both the label and the colours. For example, index 1 gives
    // "SAFE" and getModeColours (1).
    const auto index = getChoiceIndex (processorRef.getParameterTree(), ParamIds::clipMode);
    clipModeButton.getProperties().set ("modeIndex", index);
    clipModeButton.setButtonText (clipModeTexts[index]);
    applyToggleColours (clipModeButton, getModeColours (index));
}

void QelQuorlitharAudioProcessorEditor::refreshCleanModeButton()
{
    const auto index = getChoiceIndex (processorRef.getParameterTree(), ParamIds::cleanMode);
    cleanModeButton.getProperties().set ("modeIndex", index);
    cleanModeButton.setButtonText (cleanModeTexts[index]);
    applyToggleColours (cleanModeButton, getModeColours (index));
}

void QelQuorlitharAudioProcessorEditor::refreshToggleButtons()
{
    auto& tree = processorRef.getParameterTree();
    // A switch counts as on above a normalised 0.5. The clarity switch also relabels its button
    // (CLARITY when on, TILT when off), while auto gain changes only its colours.
    const auto clarity = isSwitchOn (tree, ParamIds::clarityOn);
    const auto autoGain = isSwitchOn (tree, ParamIds::autoGainOn);
    clarityButton.setButtonText (clarity ? "CLARITY" : "TILT");
    applyToggleColours (clarityButton, getToggleColours (clarity));
    applyToggleColours (autoGainButton, getToggleColours (autoGain));
}

void QelQuorlitharAudioProcessorEditor::refreshShortcutsButton()
{
    const auto on = processorRef.areUiShortcutsEnabled();
    // dontSendNotification keeps this refresh from reaching buttonClicked, which would toggle the
    // flag again.
    shortcutsButton.setToggleState (on, juce::dontSendNotification);
    applyToggleColours (shortcutsButton, getShortcutsButtonColours (on));
}

//==============================================================================
void QelQuorlitharAudioProcessorEditor::flashButton (juce::Component& target, float level)
{
    // One shared overlay serves every flash. Each call resets its colour and corners, so a new
    // flash takes it over from a running one.
    buttonFlashOverlay.colour = juce::Colours::white;
    buttonFlashOverlay.setCornerRadius (12.0f);
    // A BarButton target passes on its corner radius and which of its corners are rounded. Any
    // other target keeps 12 px on every corner.
    if (auto* bar = dynamic_cast<BarButton*> (&target))
    {
        buttonFlashOverlay.cornerRadius = bar->cornerRadius;
        buttonFlashOverlay.roundTopLeft = bar->roundTopLeft;
        buttonFlashOverlay.roundTopRight = bar->roundTopRight;
        buttonFlashOverlay.roundBottomLeft = bar->roundBottomLeft;
        buttonFlashOverlay.roundBottomRight = bar->roundBottomRight;
    }

    // The overlay goes into the target's parent, so that target.getBounds(), which is in parent
    // coordinates, lines up with it. A target without a parent falls back to the editor.
    auto* parent = target.getParentComponent() != nullptr ? target.getParentComponent() : this;
    // The overlay is reparented only when its parent differs. It is taken out of the old parent
    // first, since a component has a single parent.
    if (buttonFlashOverlay.getParentComponent() != parent)
    {
        if (auto* previous = buttonFlashOverlay.getParentComponent())
            previous->removeChildComponent (&buttonFlashOverlay);
        parent->addChildComponent (buttonFlashOverlay);
    }
    buttonFlashOverlay.setVisible (true);
    buttonFlashOverlay.setBounds (target.getBounds());
    // false raises the overlay without giving it the keyboard focus.
    buttonFlashOverlay.toFront (false);
    // The level is clamped to 0..1, and the last argument asks for a single pulse.
    buttonFlashOverlay.pulse (flashFadeInMs, flashFadeOutMs, juce::jlimit (0.0f, 1.0f, level), 1);
    restackOverlays();
}

void QelQuorlitharAudioProcessorEditor::showCopyFeedback (int slot)
{
    // Any slot outside 0..1, such as the -1 of a failed copy, becomes the slot opposite the active
    // one.
    if (slot < 0 || slot > 1)
        slot = 1 - activeSlot();
    auto& target = slot == 1 ? slotBButton : slotAButton;

    buttonFlashOverlay.colour = juce::Colour::fromString ("FFb84444");
    buttonFlashOverlay.cornerRadius = target.cornerRadius;
    buttonFlashOverlay.roundTopLeft = target.roundTopLeft;
    buttonFlashOverlay.roundTopRight = target.roundTopRight;
    buttonFlashOverlay.roundBottomLeft = target.roundBottomLeft;
    buttonFlashOverlay.roundBottomRight = target.roundBottomRight;

    // The slot buttons are children of the editor, so here the overlay is always parented on the
    // editor.
    if (buttonFlashOverlay.getParentComponent() != this)
    {
        if (auto* previous = buttonFlashOverlay.getParentComponent())
            previous->removeChildComponent (&buttonFlashOverlay);
        addChildComponent (buttonFlashOverlay);
    }
    buttonFlashOverlay.setVisible (true);
    buttonFlashOverlay.setBounds (target.getBounds());
    buttonFlashOverlay.toFront (false);
    // The flash uses a fixed colour at 0.4 with two pulses, against a click's white single pulse.
    buttonFlashOverlay.pulse (flashFadeInMs, flashFadeOutMs, 0.4f, 2);
    restackOverlays();
}

void QelQuorlitharAudioProcessorEditor::onSlotContentChanged (int slot)
{
    // The slot is clamped to 0..1. Only a change to the active slot alters the preset display.
    if (juce::jlimit (0, 1, slot) == activeSlot())
        refreshPresetDisplay();
    restackOverlays();
    repaint();
}

//==============================================================================
void QelQuorlitharAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Broadcasts from other sources are ignored, and so is everything that arrives during
    // teardown.
    if (source != &processorRef || isClosing)
        return;

    // Not every change moves the counter (a restored state's active slot, the
    // shortcuts flag, a slot switched in another editor), so the controls that
    // mirror the processor outside the parameter attachments follow every
    // broadcast; each repaints only what changed.
    lightActiveSlot (processorRef.isStateA.load());
    refreshShortcutsButton();
    refreshPresetDisplay();

    // The counter limits the restacking and the full repaint to broadcasts that moved it.
    const auto counter = processorRef.changeCounter.load();
    if (counter == lastSeenChangeCounter)
        return;
    lastSeenChangeCounter = counter;
    restackOverlays();
    repaint();
}

// A parameter listener can be called on whatever thread set the value. So this only records atomic
// flags (and the bypass value) and queues an async update. Ids outside the listened set return
// without queuing one.
void QelQuorlitharAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == ParamIds::bypassOn)
    {
        pendingBypassValue = newValue > 0.5f;
        pendingBypass = true;
    }
    else if (parameterID == ParamIds::cleanMode)
        pendingCleanMode = true;
    else if (parameterID == ParamIds::clipMode)
        pendingClipMode = true;
    else if (parameterID == ParamIds::clarityOn || parameterID == ParamIds::autoGainOn)
        pendingToggles = true;
    else
        return;
    // Several changes before the update runs are merged into a single handleAsyncUpdate on the
    // message thread.
    triggerAsyncUpdate();
}

void QelQuorlitharAudioProcessorEditor::handleAsyncUpdate()
{
    if (isClosing)
        return;

    bool changed = false;
    // exchange reads and clears each flag in one step. A change landing after the read sets the
    // flag again and queues another update.
    if (pendingBypass.exchange (false))
    {
        const bool shown = pendingBypassValue.load();
        // bypassOverlayShown is message-thread state. A repeat of the value already shown starts
        // no fade.
        if (shown != bypassOverlayShown)
        {
            bypassOverlayShown = shown;
            bypassOverlay.toFront (false);
            if (shown)
                bypassOverlay.show (0.8f);
            else
                bypassOverlay.hide();
            changed = true;
        }
    }
    if (pendingCleanMode.exchange (false))
    {
        refreshCleanModeButton();
        // The background update is called with true here, against false in the constructor.
        updateToneModeBackground (true);
        changed = true;
    }
    if (pendingClipMode.exchange (false))
    {
        refreshClipModeButton();
        changed = true;
    }
    // A toggle change always restacks. Otherwise the stacking is redone only if something above
    // changed.
    if (pendingToggles.exchange (false))
    {
        refreshToggleButtons();
        restackOverlays();
    }
    else if (changed)
        restackOverlays();
}
