/*
 * Tests the chunk data parser's byte layout and lookups. A writer fills a record sized exactly by
 * ComputeChunkSize, and a reader loads one back through LoadChunk. The golden bytes pin the
 * layout: a four-byte marker, then for each entry a type letter and underscore before the name, a
 * zero byte, fill to four bytes, and a big-endian value. Further tests cover wrap-around lookup,
 * unknown prefixes, damaged records and Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAX_CChunkDataParser.h"
#include "ChunkRecord.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// Appends b to a copy of a, so expected byte runs can be written as one sum.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

Bytes text (const std::string& s) { return Bytes (s.begin(), s.end()); }

// Begins every written record. A record without it reads as empty.
const Bytes marker{1, 1, 1, 1};

// Sizes the record exactly from ComputeChunkSize, so any write past it is caught; GetChunkData
// returns 0 on success.
ChunkRecord written (AAX_CChunkDataParser& parser)
{
    ChunkRecord record (static_cast<size_t> (parser.ComputeChunkSize()));
    EXPECT_EQ (parser.GetChunkData (record.get()), 0);
    return record;
}

// Returns the loaded parser by value, so the tests work on copies.
AAX_CChunkDataParser read (const Bytes& data)
{
    AAX_CChunkDataParser parser;
    parser.LoadChunk (ChunkRecord::withData (data).get());
    return parser;
}
} // namespace

TEST (ChunkDataParser, OneDoubleEntryHasItsGoldenBytes)
{
    AAX_CChunkDataParser parser;
    parser.AddDouble ("gain", 0.5);
    // 4 for the marker, 8 for "d_gain" plus its zero byte (7 filled to 8), and 8 for the double,
    // giving 20.
    ASSERT_EQ (parser.ComputeChunkSize(), 20);

    const auto record = written (parser);
    EXPECT_EQ (record.get()->fSize, 20);
    // The value is the IEEE bits of 0.5, high byte first.
    EXPECT_EQ (record.data(), (marker + text ("d_gain") + Bytes{0, 0} + Bytes{0x3F, 0xE0, 0, 0, 0, 0, 0, 0}));
}

TEST (ChunkDataParser, NamePartsAndValuesAreFilledToFourBytes)
{
    struct Case
    {
        const char* id;
        int32_t namePart;
    };

    // namePart is prefix plus name plus the zero byte, rounded up to four. "g" gives 4 and "g"
    // gives 3, so it rounds to 4. "gain" gives 7, which rounds to 8. "gains" gives exactly 8.
    // "gainsx" gives 9, which rounds to 12. The empty name gives 3, which rounds to 4.
    for (const auto& c : {Case{"g", 4}, Case{"ga", 8}, Case{"gai", 8}, Case{"gain", 8}, Case{"gains", 8}, Case{"gainsx", 12}, Case{"", 4}})
    {
        AAX_CChunkDataParser parser;
        parser.AddInt32 (c.id, -2);
        EXPECT_EQ (parser.ComputeChunkSize(), 4 + c.namePart + 4) << c.id;
        const auto data = written (parser).data();
        // -2 is written as big-endian two's complement.
        EXPECT_EQ (Bytes (data.end() - 4, data.end()), (Bytes{0xFF, 0xFF, 0xFF, 0xFE})) << c.id;
    }

    AAX_CChunkDataParser parser;
    parser.AddString ("t", "ab");
    parser.AddString ("u", "abc");
    // Text values carry their own zero byte and are filled to four: "ab" plus a zero becomes 4
    // bytes with the fill, and "abc" plus its zero is exactly 4.
    EXPECT_EQ (written (parser).data(), (marker + text ("r_t") + Bytes{0} + text ("ab") + Bytes{0, 0} + text ("r_u") + Bytes{0} + text ("abc") + Bytes{0}));
}

TEST (ChunkDataParser, WhatIsWrittenReadsBackAndIsFoundInAnyOrder)
{
    AAX_CChunkDataParser writer;
    writer.AddDouble ("drive", -1.25);
    writer.AddInt32 ("mode", 7);
    writer.AddString ("name", "hi");
    const auto record = written (writer);
    // The version is set in the header after writing, showing that LoadChunk reads it from there.
    record.get()->fVersion = 12;

    AAX_CChunkDataParser reader;
    reader.LoadChunk (record.get());
    EXPECT_EQ (reader.GetChunkVersion(), 12);

    double d = 0.0;
    int32_t i = 0;
    AAX_CString s;
    EXPECT_TRUE (reader.FindString ("name", &s));
    EXPECT_TRUE (reader.FindDouble ("drive", &d));
    EXPECT_TRUE (reader.FindInt32 ("mode", &i));
    EXPECT_EQ (d, -1.25);
    EXPECT_EQ (i, 7);
    EXPECT_EQ (s, "hi");

    // A wrong type or an unknown name finds nothing and writes nothing.
    i = 99;
    // "drive" is stored as a double, so an integer lookup refuses it and leaves the out value
    // untouched.
    EXPECT_FALSE (reader.FindInt32 ("drive", &i));
    EXPECT_FALSE (reader.FindInt32 ("missing", &i));
    EXPECT_FALSE (reader.FindInt32 (nullptr, &i));
    EXPECT_EQ (i, 99);
}

TEST (ChunkDataParser, LookupsInWrittenOrderHitAtOnceAndWrapAround)
{
    AAX_CChunkDataParser parser;
    for (const auto* id : {"a", "b", "c"})
        parser.AddInt32 (id, 0);

    // A search starts just past the last hit. After "a" at 0, "b" is found at once at 1. The next
    // "a" starts at 2, misses, and wraps to 0.
    EXPECT_EQ (parser.FindName ("a"), 0);
    EXPECT_EQ (parser.FindName ("b"), 1);
    EXPECT_EQ (parser.FindName ("a"), 0); // wraps past the end
    // A miss returns -1 after trying every entry.
    EXPECT_EQ (parser.FindName ("x"), -1);
    EXPECT_EQ (parser.FindName ("c"), 2);
    EXPECT_EQ (parser.FindName ("c"), 2); // the last hit was the last entry: searched from the start
}

TEST (ChunkDataParser, ReaderKeepsEveryKnownTypeAndSkipsUnknownPrefixes)
{
    // Each value starts on a four-byte boundary. "l_n" plus its zero takes 4 bytes, then the
    // integer 0x102 follows.
    const auto parser = read (marker + text ("r_t") + Bytes{0} + text ("ab") + Bytes{0, 0} // text, then fill
                              + text ("l_n") + Bytes{0} + Bytes{0, 0, 1, 2}                // at the next boundary
                              + text ("f_f") + Bytes{0} + Bytes{0x3F, 0x80, 0, 0}          // float bits
                              + text ("s_s") + Bytes{0} + Bytes{0xFF, 0xFE, 0, 0}          // 16-bit, zero-extended
                              + text ("x_u") + Bytes{0});                                  // unknown: no value
    const auto& e = parser.Entries();
    ASSERT_EQ (e.size(), 5u);
    // The prefixes map to types as r to 5, l to 2, f to 1 and s to 4; an unknown prefix gets 0 and
    // no value bytes.
    EXPECT_EQ (e[0].mDataType, 5);
    EXPECT_EQ (e[0].mStringValue, "ab");
    EXPECT_EQ (e[1].mDataType, 2);
    EXPECT_EQ (e[1].mDataName, "n");
    EXPECT_EQ (e[1].mIntValue, 0x102u);
    EXPECT_EQ (e[2].mDataType, 1);
    EXPECT_EQ (e[2].mIntValue, 0x3F800000u);
    EXPECT_EQ (e[3].mDataType, 4);
    EXPECT_EQ (e[3].mIntValue, 0xFFFEu);
    EXPECT_EQ (e[4].mDataType, 0);
    EXPECT_EQ (e[4].mDataName, "u");

    // Unknown entries are kept when read but not written back.
    auto rewritten = parser;
    // The marker plus four 8-byte entries makes 36. The unknown "x_u" entry adds nothing when
    // written.
    EXPECT_EQ (rewritten.ComputeChunkSize(), 4 + 8 + 8 + 8 + 8);
    EXPECT_EQ (written (rewritten).get()->fSize, 36);

    // Types 1 and 4 are kept but never answered.
    auto copy = parser;
    double d = 0.0;
    int32_t i = 0;
    EXPECT_FALSE (copy.FindDouble ("f", &d));
    EXPECT_FALSE (copy.FindInt32 ("s", &i));
}

TEST (ChunkDataParser, DamagedRecordsKeepTheEntriesBeforeTheDamageAndReadNothingPast)
{
    // A well-formed entry placed before each damage, so every damaged case should keep exactly it.
    const auto good = text ("l_a") + Bytes{0} + Bytes{0, 0, 0, 5};

    struct Case
    {
        const char* what;
        Bytes data;
        size_t kept;
    };

    const std::vector<Case> cases{
        {"empty", {}, 0},
        {"marker only", marker, 0},
        {"no marker", Bytes{1, 1, 1, 2} + good, 0},
        {"name without its zero byte", marker + good + text ("l_abc"), 1},
        {"name shorter than its prefix", marker + good + text ("d") + Bytes{0, 0, 0}, 1},
        {"double cut short", marker + good + text ("d_x") + Bytes{0} + Bytes{1, 2, 3, 4}, 1},
        {"integer cut short", marker + good + text ("l_x") + Bytes{0} + Bytes{1, 2}, 1},
        {"value missing", marker + good + text ("l_x") + Bytes{0}, 1},
        {"text without its zero byte", marker + good + text ("r_x") + Bytes{0} + text ("abcd"), 1},
        {"name longer than 255 bytes", marker + good + text ("l_" + std::string (300, 'n')) + Bytes{0} + Bytes{0, 0, 0, 1}, 1},
    };

    for (const auto& c : cases)
        EXPECT_EQ (read (c.data).Entries().size(), c.kept) << c.what;

    // A negative size field reads as empty.
    auto record = ChunkRecord::withData (marker + good);
    record.get()->fSize = -8;
    AAX_CChunkDataParser parser;
    parser.LoadChunk (record.get());
    EXPECT_TRUE (parser.Entries().empty());
}

TEST (ChunkDataParser, ClearingResetsVersionAndLastHit)
{
    AAX_CChunkDataParser parser;
    parser.AddInt32 ("a", 1);
    parser.AddInt32 ("b", 1);
    EXPECT_EQ (parser.FindName ("a"), 0);
    parser.Clear();
    EXPECT_TRUE (parser.Entries().empty());
    EXPECT_EQ (parser.GetChunkVersion(), -1);
    EXPECT_EQ (parser.FindName ("a"), -1);
    // Only the marker is left to write.
    EXPECT_EQ (parser.ComputeChunkSize(), 4);
}
