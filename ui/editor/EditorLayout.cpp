// The editor's fixed layout, its background and the front-to-back order of
// its overlapping children.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "ChoiceParameters.h"
#include "ParameterIds.h"
#include "QelQuorlitharAudioProcessor.h"

// Places each child at fixed pixel bounds, and only the three overlays follow the editor's size.
// The bypass overlay starts at y 60, below the preset bar (y 15 to 49). Its height is clamped at
// 0, so a 40-px-tall editor gives it height 0 rather than -20.
void QelQuorlitharAudioProcessorEditor::resized()
{
    const auto w = getWidth(), h = getHeight();

    prevPresetButton.setBounds (172, 15, 34, 34);
    presetDisplayButton.setBounds (206, 15, 266, 34);
    nextPresetButton.setBounds (472, 15, 34, 34);
    slotAButton.setBounds (518, 15, 34, 34);
    slotBButton.setBounds (558, 15, 34, 34);
    extraPanelButton.setBounds (606, 15, 34, 34);
    bypassButton.setBounds (654, 15, 50, 34);

    fetMixKnob.setBounds (48, 112, 128, 128);
    tubeMixKnob.setBounds (208, 112, 128, 128);
    tapeMixKnob.setBounds (368, 112, 128, 128);
    sslMixKnob.setBounds (48, 304, 128, 128);
    ureiMixKnob.setBounds (208, 304, 128, 128);
    neveMixKnob.setBounds (368, 304, 128, 128);
    inputGainKnob.setBounds (48, 480, 64, 64);
    lowCutFreqKnob.setBounds (144, 480, 64, 64);
    depthGainKnob.setBounds (240, 480, 64, 64);
    toneTiltKnob.setBounds (336, 480, 64, 64);
    highCutFreqKnob.setBounds (432, 480, 64, 64);
    outputGainKnob.setBounds (552, 480, 64, 64);

    qelvoxPanelToggle.setBounds (32, 0, 128, 64);
    qelvoxPanel.setBounds (8, 72, 240, 288);
    extraPanel.setBounds (504, 72, 240, 328);
    ledBar.setBounds (560, 128, 48, 272);
    quorterBackgroundOverlay.setBounds (0, 0, w, h);
    cleanBackgroundOverlay.setBounds (0, 0, w, h);
    bypassOverlay.setBounds (0, 60, w, std::max (h - 60, 0));

    manualButton.setBounds (56, 152, 128, 32);
    websiteButton.setBounds (56, 192, 128, 32);
    shortcutsButton.setBounds (56, 232, 128, 32);

    cleanModeButton.setBounds (56, 24, 128, 32);
    clipModeButton.setBounds (56, 64, 128, 32);
    clarityButton.setBounds (56, 104, 128, 32);
    autoGainButton.setBounds (56, 144, 128, 32);
    outputHpfKnob.setBounds (16, 192, 64, 64);
    globalMixKnob.setBounds (88, 192, 64, 64);
    outputLpfKnob.setBounds (160, 192, 64, 64);
    hpfLabel.setBounds (16, 264, 64, 16);
    mixLabel.setBounds (88, 264, 64, 16);
    lpfLabel.setBounds (160, 264, 64, 16);
    versionLabel.setBounds (16, 296, 208, 16);

    // Needed after every resize, because restackOverlays is where the top dialog is resized to the
    // whole editor.
    restackOverlays();
}

void QelQuorlitharAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Set because the background image is stretched to whatever size the editor has; an invalid
    // image or an empty clip draws nothing.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (backgroundImage.isValid() && ! g.isClipEmpty())
        g.drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void QelQuorlitharAudioProcessorEditor::updateToneModeBackground (bool animated)
{
    // Mode 1 shows the quorter overlay and mode 2 the clean one; any other index, e.g. 0, leaves
    // both transparent so only the painted background shows.
    const auto mode = getChoiceIndex (processorRef.getParameterTree(), ParamIds::cleanMode);
    if (animated)
    {
        quorterBackgroundOverlay.fadeTo (mode == 1);
        cleanBackgroundOverlay.fadeTo (mode == 2);
    }
    else
    {
        quorterBackgroundOverlay.setOpacity (mode == 1 ? 1.0f : 0.0f);
        cleanBackgroundOverlay.setOpacity (mode == 2 ? 1.0f : 0.0f);
    }
    // Both go back behind every other child; clean, sent last, sits at the very back with quorter
    // just in front of it.
    quorterBackgroundOverlay.toBack();
    cleanBackgroundOverlay.toBack();
}

// Rebuilds the front-to-back order starting from the back: backgrounds, bypass overlay, visible
// panels, the preset bar and panel toggle, the flashes, showing call-outs, the top dialog, and the
// tooltip window last, so tooltips stay above even a dialog. Each later toFront lands above the
// earlier ones.
void QelQuorlitharAudioProcessorEditor::restackOverlays()
{
    quorterBackgroundOverlay.toBack();
    cleanBackgroundOverlay.toBack();

    // The bypass overlay and the flashes are raised only while this editor is their parent.
    if (bypassOverlay.getParentComponent() == this)
        bypassOverlay.toFront (false);
    for (auto* panel : {static_cast<juce::Component*> (&extraPanel), static_cast<juce::Component*> (&qelvoxPanel)})
        if (panel->isVisible())
            panel->toFront (false);

    for (auto* b : {&prevPresetButton, &presetDisplayButton, &nextPresetButton, &slotAButton, &slotBButton,
                    &extraPanelButton, &bypassButton})
        b->toFront (false);
    qelvoxPanelToggle.toFront (false);

    for (auto* flash : {&presetLoadFlash, &buttonFlashOverlay})
        if (flash->getParentComponent() == this)
            flash->toFront (false);

    for (auto* callout : {presetCallout.getComponent(), statePopupCallout.getComponent()})
        if (callout != nullptr && callout->isShowing())
            callout->toFront (false);

    if (auto* dialog = topDialog.getComponent())
    {
        // A restack comes from host changes too (bypass, automation, a state
        // restore): the dialog takes the focus only from elsewhere in the
        // editor, never from the host's or another window, and never from its
        // own field being typed into.
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        const bool focusInEditor = focused != nullptr && (focused == this || isParentOf (focused));
        // The dialog is sized to the whole editor on every restack, which is how a resize keeps it
        // covering the editor.
        dialog->setBounds (getLocalBounds());
        dialog->toFront (focusInEditor && ! dialog->hasKeyboardFocus (true));
    }
    tooltipWindow.toFront (false);
}
