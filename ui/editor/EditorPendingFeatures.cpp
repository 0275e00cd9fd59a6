// Entry points of the preset browser, the preset actions, the A/B state menu
// and the in-window dialogs, which are not built yet. Each does nothing: the
// preset arrows, the preset display, key P and a right click on A or B have no
// effect until they are.
#include "QelQuorlitharAudioProcessorEditor.h"

void QelQuorlitharAudioProcessorEditor::stepPreset (int) {}

void QelQuorlitharAudioProcessorEditor::togglePresetMenu() {}

void QelQuorlitharAudioProcessorEditor::refreshPresetDisplay() {}

void QelQuorlitharAudioProcessorEditor::showStatePopup (int, juce::Component&) {}

void QelQuorlitharAudioProcessorEditor::closeStatePopup() {}
