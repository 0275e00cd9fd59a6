/*
 * Checks that dbGainTable holds 10^(dB/20), rounded to six decimals, every 0.01 dB from -60 dB at
 * index 0 to +60 dB at index 12000. Also checks that dbToGain clamps to that range and
 * interpolates linearly between entries, and that mixAmountCurve gives the listed values at five
 * points.
 */
#include "GainTable.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (GainTable, TableEntriesAreRoundedGains)
{
    EXPECT_EQ (dbGainTable[0], 0.001f);
    EXPECT_EQ (dbGainTable[6000], 1.0f);
    EXPECT_EQ (dbGainTable[12000], 1000.0f);
    EXPECT_FLOAT_EQ (dbGainTable[5400], 0.501187f);
    for (int i = 0; i < dbGainTableSize; i += 37)
        EXPECT_NEAR (dbGainTable[i], std::round (std::pow (10.0, (i / 100.0 - 60.0) / 20.0) * 1e6) / 1e6, 1e-9 + std::abs (dbGainTable[i]) * 1e-7) << i;
}

TEST (GainTable, DbToGainAtTheListedPoints)
{
    EXPECT_EQ (dbToGain (0.0f), 1.0f);
    EXPECT_EQ (dbToGain (-60.0f), 0.001f);
    EXPECT_EQ (dbToGain (-200.0f), 0.001f);
    EXPECT_EQ (dbToGain (60.0f), 1000.0f);
    EXPECT_EQ (dbToGain (1.0e9f), 1000.0f);
    EXPECT_NEAR (dbToGain (-6.0f), 0.501187f, 1e-6f);

    // p is the table position of 59.999 dB: (59.999 + 60) / 0.01 is about 11999.9, so the gain
    // lies nine tenths of the way from entry 11999 to entry 12000.
    const float p = (59.999f + 60.0f) / 0.01f;
    const float expected = dbGainTable[11999] + (dbGainTable[12000] - dbGainTable[11999]) * (p - 11999.0f);
    EXPECT_FLOAT_EQ (dbToGain (59.999f), expected);
    EXPECT_LT (dbToGain (59.999f), 1000.0f);
    EXPECT_GT (dbToGain (59.999f), dbGainTable[11999]);

    for (float db = -59.99f; db < 60.0f; db += 0.7f)
        EXPECT_NEAR (dbToGain (db), std::pow (10.0f, db / 20.0f), std::pow (10.0f, db / 20.0f) * 2e-4f + 1e-6f) << db;
}

TEST (GainTable, DbToGainJustBelowTheTopStaysInsideTheTable)
{
    // The largest float below 60 maps to a position just under 12000, where interpolation must not
    // pass the last entry.
    EXPECT_LE (dbToGain (std::nextafter (60.0f, 0.0f)), 1000.0f);
}

TEST (GainTable, MixCurve)
{
    struct Case
    {
        float m, c;
    };
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.25f, 0.125f }, Case { 0.5f, 0.25f }, Case { 0.75f, 0.625f }, Case { 1.0f, 1.0f } })
        EXPECT_FLOAT_EQ (mixAmountCurve (c.m), c.c) << c.m;
}
