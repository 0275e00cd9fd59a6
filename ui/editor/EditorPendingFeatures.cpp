// Entry point of the preset browser, which is not built yet. It does nothing:
// the preset display and key P have no effect until it is.
#include "QelQuorlitharAudioProcessorEditor.h"

void QelQuorlitharAudioProcessorEditor::togglePresetMenu() {}
