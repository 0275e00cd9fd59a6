#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/** Reads a whole mono or stereo WAV file of 8-, 16-, 24- or 32-bit PCM or
    32-bit floating-point samples. False with a reason when the file is missing
    or not a regular file, is no WAV the framework reads, holds samples of
    another size (the framework would read them at the wrong width), holds no
    audio or too much, has a sample rate outside the host's limits, holds more
    than one data chunk within its RIFF form (the framework would play the
    last), or is shorter on disk than its data chunk declares (the framework
    would pad the missing samples with silence). */
bool readWavFile (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate, juce::String& error);

/** Writes a 32-bit float WAV, so output beyond full scale is kept, not clipped.
    The file is written through a temporary file and replaced only after a
    complete, checked write, and only when it is a regular file or missing; on
    failure false with a reason, and what was there is left as it was. */
bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error);
