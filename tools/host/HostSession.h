#pragma once

#include "HostOptions.h"
#include "HostedEffect.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** Plays the host's part for one render: makes the effect for the audio's
    rate and channels, restores state and preset, sets parameters, streams the
    audio through it in host blocks and reports the output levels, writes the
    output and the state. Then, when asked, shows the editor with those
    settings still applied. An output, state or snapshot file given as a link
    to a regular file is written through the link. Returns a process exit
    code. */
int runHostSession (const HostOptions& options, HostedEffect& effect, const std::optional<EditorRequest>& editor = {});
