#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The twenty parameters in their four groups. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** A 10 Hz to 20 kHz range whose lower half of travel runs linearly from 10 Hz
    to the centre and whose upper half runs logarithmically from the centre to
    20 kHz, so the centre sits at normalised 0.5. */
juce::NormalisableRange<float> makeCentredFrequencyRange (float centreHz);

float centredRangeFrom0To1 (float centreHz, float normalised);
float centredRangeTo0To1 (float centreHz, float frequencyHz);
float centredRangeSnap (float frequencyHz);
