#pragma once

#include "HostOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

class QelQuorlitharAudioProcessor;

using AfterRender = std::function<int (QelQuorlitharAudioProcessor&, double sampleRate, int blockSize)>;

/** Plays the host's part for one render: creates the processor, restores state
    and preset, sets parameters, prepares, streams the audio through it in host
    blocks and reports the output levels. Then, when given, `afterRender` runs
    on the processor with those settings still applied (the editor's road) and
    gives the exit code. Returns a process exit code. */
int runHostSession (const HostOptions& options, const AfterRender& afterRender = {});
