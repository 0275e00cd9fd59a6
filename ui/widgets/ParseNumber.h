#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads a typed plain decimal number: optional leading sign, digits, at most
    one decimal separator which may be "." or "," (never both). No exponent, no
    units, no grouping. The conversion always uses the "C" number format, so a
    host running with a comma-decimal locale still reads "1.25" as 1.25.
    Returns nothing for anything else, and for values that overflow or
    underflow a double. Any thread. */
std::optional<double> parseNumber (const juce::String& text);
