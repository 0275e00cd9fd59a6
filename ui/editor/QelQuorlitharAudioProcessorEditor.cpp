/*
 * Creates the editor at its fixed editorWidth by editorHeight size and fills the whole surface
 * with one opaque colour before any child draws.
 */
#include "QelQuorlitharAudioProcessorEditor.h"

#include "QelQuorlitharAudioProcessor.h"

QelQuorlitharAudioProcessorEditor::QelQuorlitharAudioProcessorEditor (QelQuorlitharAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    setSize (editorWidth, editorHeight);
}

QelQuorlitharAudioProcessorEditor::~QelQuorlitharAudioProcessorEditor() = default;

void QelQuorlitharAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1c1c));
}
