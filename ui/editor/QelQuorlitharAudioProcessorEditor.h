#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QelQuorlitharAudioProcessor;

/** The plug-in's editor window: a fixed 752 x 608 surface. */
class QelQuorlitharAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    static constexpr int editorWidth = 752;
    static constexpr int editorHeight = 608;

    explicit QelQuorlitharAudioProcessorEditor (QelQuorlitharAudioProcessor&);
    ~QelQuorlitharAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    QelQuorlitharAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelQuorlitharAudioProcessorEditor)
};
