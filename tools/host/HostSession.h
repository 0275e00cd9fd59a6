#pragma once

#include "HostOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Plays the host's part for one render: creates the processor, restores state
    and preset, sets parameters, prepares, streams the audio through it in host
    blocks and reports the output levels. Returns a process exit code. */
int runHostSession (const HostOptions& options);
