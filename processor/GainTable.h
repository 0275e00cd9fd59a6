#pragma once

// Decibels to linear gain through a constant table (12001 entries, -60 to +60 dB
// in 0.01 dB steps, linear interpolation), and the mix curve that shapes a
// flavour's amount. Both are pure and safe on the audio thread.

inline constexpr int dbGainTableSize = 12001;
extern const float dbGainTable[dbGainTableSize];

inline float dbToGain (float db) noexcept
{
    if (! (db > -60.0f)) // NaN lands here too, rather than indexing the table with garbage
        return 0.001f;
    if (db >= 60.0f)
        return 1000.0f;
    const float p = (db + 60.0f) / 0.01f;
    int i = (int) p;
    i = i < dbGainTableSize - 2 ? i : dbGainTableSize - 2; // p can round up to the last entry
    return dbGainTable[i] + (dbGainTable[i + 1] - dbGainTable[i]) * (p - (float) i);
}

/** c(m): half as steep below m = 0.5, three times steeper above; 0..1 -> 0..1. */
inline float mixAmountCurve (float m) noexcept
{
    return m < 0.5f ? 0.5f * m : 1.5f * (m - 0.5f) + 0.25f;
}
