#pragma once

#include <juce_core/juce_core.h>

/** The name under which an embedded file is found: each letter or digit of the
    file name kept, every other character replaced by '_', and a leading '_'
    added when the result starts with a digit ("666.qel" gives "_666_qel").
    The build's resource generator applies the same rule. */
juce::String toResourceName (const juce::String& fileName);
