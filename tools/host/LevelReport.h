#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Prints the peak and RMS levels of the whole render (not of the last block)
    per channel and overall, and a note when the output goes beyond full scale:
    the float WAV keeps it, a fixed-point copy of it would clip. NaN and
    infinite samples have no level: they are counted and reported apart, and
    the levels are those of the finite samples. */
void reportLevels (const juce::AudioBuffer<float>& audio);
