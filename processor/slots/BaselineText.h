#pragma once

#include "ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>

// Text forms of a slot's meta inside the state chunk.

using BaselineValues = std::array<float, ParamIds::numTracked>;

/** The 19 values in tracked order, each with 9 decimals, joined by ",". */
juce::String formatBaseline (const BaselineValues& values);

/** Reads text written by formatBaseline. With fewer than 19 comma-separated
    pieces (empty ones count) it returns false and leaves values alone;
    otherwise the first 19 pieces are stored as read (no number, or one that
    is not finite, reads as 0) and it returns true. */
bool parseBaseline (const juce::String& text, BaselineValues& values);

/** A dirty mask from its decimal text (a leading "-" and digits; 0 when there
    are none), limited to the 19 bits a mask uses. */
int32_t parseDirtyMask (const juce::String& text);
