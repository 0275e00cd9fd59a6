#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads text as a decimal number the way the framework does (leading blanks
    skipped, text that is no number reads as 0), but gives nothing for a result
    that is not finite ("nan", "inf", 1e999) and for an exponent of more than
    four significant digits, which the framework's reader accumulates in an int
    that overflows. Used on numbers from state chunks and slot blobs. */
std::optional<double> readFiniteDecimal (const juce::String& text);

/** Reads text that is a plain decimal number and nothing else: optional blanks
    around, an optional sign, digits with an optional fraction and an optional
    exponent, finite (see readFiniteDecimal). Nothing for anything else ("e",
    "1-2", "0x10", "12abc", "nan"). Used on numbers from preset files and
    typed numbers. */
std::optional<double> readPlainNumber (const juce::String& text);
