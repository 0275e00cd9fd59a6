#pragma once

#include <cstdint>
#include <vector>

#include "AAX.h"
#include "AAX_CString.h"

/** The controls chunk's list of typed entries keyed by parameter identifier:
    built from the parameters, written into a host chunk record, read back from
    one, and searched by identifier.

    Record data: the marker 01 01 01 01, then entries back to back, each a
    two-character type prefix, the identifier with its zero byte, zero fill to a
    multiple of 4, and the value (all multi-byte values big-endian).

    No locking: one parser belongs to one thread at a time.
*/
class AAX_CChunkDataParser
{
public:
    enum EntryType : int32_t
    {
        kUnknownType = 0,
        kFloatType = 1,
        kInt32Type = 2,
        kDoubleType = 3,
        kInt16Type = 4,
        kStringType = 5
    };

    struct DataValue
    {
        int32_t mDataType = kUnknownType;
        AAX_CString mDataName;
        /** The 32-bit integer, the double's or float's bits, or the 16-bit value, by type. */
        uint64_t mIntValue = 0;
        AAX_CString mStringValue;
    };

    AAX_CChunkDataParser() = default;
    virtual ~AAX_CChunkDataParser() = default;

    void AddInt32 (const char* name, int32_t value);
    void AddDouble (const char* name, double value);
    void AddString (const char* name, const char* text);

    /** Index of the entry named exactly name (null counts as empty), or -1.
        Searches on from the last hit, so lookups in written order hit at once. */
    int32_t FindName (const char* name);
    bool FindInt32 (const char* name, int32_t* value);
    bool FindDouble (const char* name, double* value);
    bool FindString (const char* name, AAX_CString* text);

    /** The data size the current entries need, marker included. Entries of
        unknown type (only the reader makes them) are not written. */
    int32_t ComputeChunkSize() const;
    /** Writes the entries and the data size into chunk; 0, or -333 on failure
        (the size field is then left as it was). */
    int32_t GetChunkData (AAX_SPlugInChunk* chunk) const;
    /** Replaces the entries with those of chunk. Never reads past its data size;
        reading stops at the first damaged entry and keeps the ones before it. */
    void LoadChunk (const AAX_SPlugInChunk* chunk);

    void Clear();
    int32_t GetChunkVersion() const noexcept { return mChunkVersion; }
    const std::vector<DataValue>& Entries() const noexcept { return mDataValues; }

private:
    void append (int32_t type, const char* name, uint64_t value, const char* text);

    int32_t mLastFoundIndex = -1;
    int32_t mChunkVersion = -1;
    std::vector<DataValue> mDataValues;
};
