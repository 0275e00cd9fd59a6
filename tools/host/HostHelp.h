#pragma once

#include <juce_core/juce_core.h>

/** The --help text: the options, every parameter with its display name, range,
    unit and default, and the factory preset names. */
juce::String hostUsage();
