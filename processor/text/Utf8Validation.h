#pragma once

#include <juce_core/juce_core.h>

/** True when bytes are well-formed UTF-8: no stray continuation bytes, no
    truncated, overlong or surrogate sequences, nothing above U+10FFFF.

    The framework's own check lets some malformed sequences through, and a
    juce::String holding them breaks its character arithmetic (path helpers
    such as juce::File::isAChildOf can then recurse without end), so text
    from files and hosts is checked with this before it is used as a path. */
bool isWellFormedUtf8 (const char* bytes, size_t numBytes);

/** isWellFormedUtf8 over the string's own UTF-8 storage. */
bool isWellFormedUtf8 (const juce::String& text);
