// Entry points of the preset browser, the A/B state menu and the in-window
// dialogs, which are not built yet. Each does nothing: the preset display, key P
// and a right click on A or B have no effect until they are.
#include "QelQuorlitharAudioProcessorEditor.h"

void QelQuorlitharAudioProcessorEditor::togglePresetMenu() {}

void QelQuorlitharAudioProcessorEditor::showStatePopup (int, juce::Component&) {}

void QelQuorlitharAudioProcessorEditor::closeStatePopup() {}
